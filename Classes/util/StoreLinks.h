#pragma once
// The game's own web addresses: the studio's developer page in the app store
// (the title's "more games") and the game's store page in English and in
// Japanese (the share texts). Constants only; nothing here opens a page.

namespace StoreLinks {

inline constexpr const char* DEVELOPER_PAGE =
    "https://play.google.com/store/apps/developer?id=Corvel";
inline constexpr const char* STORE_PAGE_ENGLISH =
    "https://play.google.com/store/apps/details?id=jp.kvo.corvel.app.yarrowfell&hl=en";
inline constexpr const char* STORE_PAGE_JAPANESE =
    "https://play.google.com/store/apps/details?id=jp.kvo.corvel.app.yarrowfell&hl=ja";

// The store page in the language of the texts shown.
inline constexpr const char* storePage(bool english) {
    return english ? STORE_PAGE_ENGLISH : STORE_PAGE_JAPANESE;
}

}  // namespace StoreLinks

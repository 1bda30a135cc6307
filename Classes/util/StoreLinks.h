#pragma once
// The game's web addresses, chosen when the game is configured
// (-DYF_SITE_URL=..., -DYF_MORE_GAMES_URL=..., -DYF_SHARE_URL=...; see the
// README): the title's "more games" page, the address in the share texts and
// the game's own page in the credits. None is ever made up: one that was not
// set is empty, and its button only logs that no address is set.

#include <string>

class StoreLinks {
public:
    StoreLinks() = delete;

    // The game's own page; empty when none was set.
    static const char* sitePage();
    // Where "more games" leads (YF_MORE_GAMES_URL, else the site); may be empty.
    static const char* developerPage();
    // The address the share texts carry (YF_SHARE_URL, else the site), the
    // same in both languages; may be empty.
    static const char* storePage(bool english);

    // A share text built with an empty address, without the empty brackets
    // and doubled spaces that leaves; a text with an address is unchanged.
    static std::string tidyShareText(std::string text);
};

/*
 * Walks a node tree depth first and appends each node to one string as a JSON object, its children
 * nested inside it. Text passes through quoted() and floats through number(), which keep broken
 * UTF-8 and non-finite values out of the output; a new member should use them too. The class name
 * lookup at the end also feeds the state hash, so a change in its spelling changes hashes as well
 * as dumps.
 */
#include "app/TreeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

namespace {

// Bytes of the well-formed UTF-8 sequence at text[i], or 0 when it is not one
// (JSON readers refuse such bytes; they are written as U+FFFD instead).
size_t utf8SequenceAt(const std::string& text, size_t i) {
    // Where char is signed, 0xC3 would read as -61 and pass the ASCII test below; the cast
    // prevents that.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms of ASCII, and 80 to BF only continue a sequence;
    // for these, length stays 0 and the answer is 0.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A smaller second byte would spell a value that fits a shorter form: E0 80 AF would be a
        // second way to write "/". The F0 case below is alike.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    }
    // Must come before the reads that follow: a lone C3 at the end of the text has no second byte.
    if (length == 0 || i + length > text.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The header has no step because each path moves i itself, by one byte or by a whole sequence.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = utf8SequenceAt(text, i);
            if (length == 0) {
                out += "\\ufffd";
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// JSON has no NaN or infinity: a node that holds one shows null there.
std::string number(float v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    // Six significant digits, so 1234567 shows as 1.23457e+06 and close values can look equal; use
    // the state hash for exact comparison. The decimal point follows the C locale, and one with a
    // comma would break the JSON.
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(v));
    return buf;
}

std::string pair(float a, float b) {
    return "[" + number(a) + ", " + number(b) + "]";
}

// The engine kind a node is, the most specific first.
const char* kindOf(const engine::Node* n) {
    // A class of the game's own gets the first engine kind it matches; its real name stands in
    // "class".
    if (dynamic_cast<const engine::Scene*>(n)) return "Scene";
    if (dynamic_cast<const engine::Menu*>(n)) return "Menu";
    if (dynamic_cast<const engine::ScrollView*>(n)) return "ScrollView";
    if (dynamic_cast<const engine::LayerGradient*>(n)) return "LayerGradient";
    if (dynamic_cast<const engine::LayerColor*>(n)) return "LayerColor";
    if (dynamic_cast<const engine::Layer*>(n)) return "Layer";
    if (dynamic_cast<const engine::MenuItem*>(n)) return "MenuItem";
    if (dynamic_cast<const engine::Label*>(n)) return "Label";
    if (dynamic_cast<const engine::SpriteBatchNode*>(n)) return "SpriteBatchNode";
    if (dynamic_cast<const engine::Sprite*>(n)) return "Sprite";
    if (dynamic_cast<const engine::DrawNode*>(n)) return "DrawNode";
    return "Node";
}

// Needs a non-null node. It indents its own first line but ends without a newline, so that the
// caller can put a comma after the brace.
void dumpNode(const engine::Node* n, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    const engine::Color3B& c = n->getColor();
    out += pad + "{\"kind\": \"" + kindOf(n) + "\", \"class\": " + quoted(nodeClassName(n));
    out += ", \"tag\": " + std::to_string(n->getTag());
    out += ", \"order\": " + std::to_string(n->getLocalZOrder());
    out += ", \"position\": " + pair(n->getPositionX(), n->getPositionY());
    out += ", \"anchor\": " + pair(n->getAnchorPoint().x, n->getAnchorPoint().y);
    // Starts from a std::string because a literal and the const char* of the choice cannot be
    // joined with +.
    out += std::string(", \"ignoresAnchor\": ") +
           (n->isIgnoreAnchorPointForPosition() ? "true" : "false");
    out += ", \"size\": " + pair(n->getContentSize().width, n->getContentSize().height);
    out += ", \"scale\": " + pair(n->getScaleX(), n->getScaleY());
    out += ", \"rotation\": " + number(n->getRotation());
    out += ", \"opacity\": " + std::to_string(n->getOpacity());
    out += ", \"color\": [" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " +
           std::to_string(c.b) + "]";
    out += std::string(", \"visible\": ") + (n->isVisible() ? "true" : "false");
    // Separate tests, not an else chain: a node gets the members of each type it matches.
    if (const auto* label = dynamic_cast<const engine::Label*>(n)) {
        out += ", \"text\": " + quoted(label->getString());
        out += ", \"font\": " + quoted(label->getFontFile());
        out += ", \"fontSize\": " + number(label->getFontSize());
        const engine::Rect& b = label->getTextBounds();
        out += ", \"textBounds\": [" + number(b.origin.x) + ", " + number(b.origin.y) + ", " +
               number(b.size.width) + ", " + number(b.size.height) + "]";
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(n)) {
        const engine::Rect& r = sprite->getTextureRect();
        out += std::string(", \"flip\": ") + (sprite->isFlipX() ? "true" : "false");
        out += ", \"picture\": " +
               quoted(sprite->getTexture() ? sprite->getTexture()->getPath() : std::string());
        out += ", \"textureRect\": [" + number(r.origin.x) + ", " + number(r.origin.y) + ", " +
               number(r.size.width) + ", " + number(r.size.height) + "]";
    }
    if (const auto* batch = dynamic_cast<const engine::SpriteBatchNode*>(n)) {
        out += ", \"picture\": " +
               quoted(batch->getTexture() ? batch->getTexture()->getPath() : std::string());
    }
    if (const auto* menu = dynamic_cast<const engine::Menu*>(n)) {
        out += std::string(", \"enabled\": ") + (menu->isEnabled() ? "true" : "false");
    }
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(n)) {
        out += std::string(", \"enabled\": ") + (item->isEnabled() ? "true" : "false");
    }
    const auto& children = n->getChildren();
    if (children.empty()) {
        out += ", \"children\": []}";
        return;
    }
    out += ", \"children\": [\n";
    for (size_t i = 0; i < children.size(); ++i) {
        dumpNode(children[i], depth + 1, out);
        // JSON allows no comma after the last element: of three children, the first two get one.
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}

}  // namespace

std::string nodeClassName(const engine::Node* node) {
    if (node == nullptr) return "none";
    // Dereferencing makes typeid give the object's real class, not the pointer's declared type.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // The demangler returns memory from malloc, so it must go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw name is returned, so the result is not empty.
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string dumpTree(const engine::Node* root) {
    std::string out;
    // A missing root still gives valid JSON, the bare value null.
    if (root == nullptr) return "null\n";
    dumpNode(root, 0, out);
    out += "\n";
    return out;
}

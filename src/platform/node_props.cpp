/*
 * Turns a node's placement, look and state into short text, and checks them against text a caller
 * expects. Read picks the source by property name and formats numbers through Num and Nums.
 * Matches calls Read first, both to learn whether the node has the property and to word a
 * mismatch, then goes back to the node for unrounded numbers. The node is only read, and the one
 * thing kept between calls is the fixed list of names.
 */
#include "platform/node_props.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/float_chars.h"
#include "platform/graphic.h"
#include "platform/math_types.h"
#include "platform/node.h"
#include "platform/tap_handler.h"

namespace vl {

namespace {

// Two decimals at most, no trailing zeros: "120", "0.5", "-33.33".
std::string Num(float v) {
    if (std::fabs(v) < 0.005f) v = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    // "%.2f" prints a decimal point, which stops the stripping before it reaches whole digits:
    // "120.00" becomes "120." and then "120", not "12".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Nums(std::initializer_list<float> vs) {
    std::string out;
    for (float v : vs) out += (out.empty() ? "" : ",") + Num(v);
    return out;
}

// "1,2.5" -> {1, 2.5}; nothing when a piece is not a number.
std::optional<std::vector<double>> ParseNums(std::string_view s) {
    std::vector<double> out;
    // An empty piece fails, so "", "1,,2" and "1," all give nothing. The parse must also end
    // exactly at the piece's end, which rejects "1x".
    for (size_t begin = 0;;) {
        const size_t comma = s.find(',', begin);
        std::string_view piece = s.substr(begin, comma == s.npos ? s.npos : comma - begin);
        double v = 0;
        auto [end, ec] = FloatChars::Parse(piece.data(), piece.data() + piece.size(), v);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        out.push_back(v);
        if (comma == s.npos) return out;
        begin = comma + 1;
    }
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

const std::vector<std::string>& NodeProps::Names() {
    static const std::vector<std::string> names{"pos",   "rect",         "scale", "alpha",
                                                "color", "interactable", "active"};
    return names;
}

bool NodeProps::Known(std::string_view prop) {
    for (const std::string& n : Names())
        if (n == prop) return true;
    return false;
}

std::optional<std::string> NodeProps::Read(const Node& node, std::string_view prop) {
    if (prop == "pos") return Nums({node.localPosition().x, node.localPosition().y});
    if (prop == "rect") {
        const Rect r = node.WorldRect();
        return Nums({r.center.x, r.center.y, r.size.x, r.size.y});
    }
    if (prop == "scale") return Nums({node.localScale().x, node.localScale().y});
    // A node switched on under an inactive parent reads "false" here.
    if (prop == "active") return std::string(Bool(node.activeInHierarchy()));
    if (prop == "alpha" || prop == "color") {
        const Graphic* g = node.GetComponent<Graphic>();
        if (!g) return std::nullopt;
        return prop == "alpha" ? Num(g->alpha()) : g->color().ToHtml();
    }
    if (prop == "interactable") {
        const TapHandler* h = node.GetComponent<TapHandler>();
        if (!h) return std::nullopt;
        return std::string(Bool(h->Interactable()));
    }
    return std::nullopt;
}

bool NodeProps::Matches(const Node& node, std::string_view prop, std::string_view expected,
                        double tolerance, std::string& why) {
    // This early return also guards the code below: past it the name is known and "alpha" has a
    // Graphic, so the last branch can dereference it unchecked.
    const std::optional<std::string> found = Read(node, prop);
    if (!found) {
        why = "the node has no " + std::string(prop);
        return false;
    }
    bool ok = false;
    if (prop == "color") {
        const std::optional<Color> want = Color::FromHtml(expected);
        // Rewriting the parsed colour puts both sides in ToHtml's form; text that doesn't parse is
        // a mismatch.
        ok = want && want->ToHtml() == *found;
    } else if (prop == "interactable" || prop == "active") {
        ok = expected == *found;
    } else {
        // Compared on the node's own numbers, not on their two-decimal text.
        std::vector<double> have;
        if (prop == "pos")
            have = {node.localPosition().x, node.localPosition().y};
        else if (prop == "rect")
            have = {node.WorldRect().center.x, node.WorldRect().center.y, node.WorldRect().size.x,
                    node.WorldRect().size.y};
        else if (prop == "scale")
            have = {node.localScale().x, node.localScale().y};
        else
            have = {node.GetComponent<Graphic>()->alpha()};
        const auto want = ParseNums(expected);
        ok = want && want->size() == have.size();
        // The count must agree before any index is used. With x at 10.004, an expected 10 and a
        // tolerance of 0.001 the match fails, although the text in `why` shows 10.
        for (size_t i = 0; ok && i < have.size(); ++i) ok = std::fabs(have[i] - (*want)[i]) <= tolerance;
    }
    if (!ok) why = "found " + *found;
    return ok;
}

}  // namespace vl

/*
 * Turns XML text into a tree of PropertyList values, or into one line naming the first problem and
 * its place. PropertyList::parse() runs a PropertyListParser over the text: document() checks the
 * text as a whole, then walks it with one shared cursor, _pos. value() reads a start tag and hands
 * on by its name; dict() and array() call value() again for what they hold. The reading steps
 * expect the cursor at a certain character and, on success, leave it just past what they read. A
 * false return goes straight up, so the first message is the one reported.
 */
#include "engine/base/PropertyList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/base/TextPlace.h"

namespace qz {

namespace {

// Compared directly, so the locale and chars with negative values play no part, as they would with
// std::isspace.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII only: a byte outside this set ends a name, so a tag with an accented letter is refused
// rather than read.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':';
}

// The code points XML allows in a document.
bool isXmlChar(unsigned long c) {
    // This leaves out 0, the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Expects a code point up to 0x10FFFF, which entity() makes sure of with isXmlChar(). For example
// 0x20AC takes the three-byte branch: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give the bytes E2 82
// AC.
void appendUtf8(unsigned long c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Text of nothing but whitespace gives an empty string: begin runs up to end, and the second loop
// then has nothing to do.
std::string trimmed(const std::string& s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isSpace(s[begin])) {
        ++begin;
    }
    while (end > begin && isSpace(s[end - 1])) {
        --end;
    }
    return s.substr(begin, end - begin);
}

// For names and values quoted in messages: they come from the file, so they may be long or hold
// line breaks.
std::string excerpt(const std::string& s) {
    return textExcerpt(s, 0, s.size());
}

// A start tag read: where it begins, its name, and whether it closes itself ("<dict/>").
struct Tag {
    // The offset of the '<', kept so that a message can still point at the tag after the cursor
    // has moved past it.
    size_t at = 0;
    std::string name;
    // When true, neither content nor an end tag follows, so the caller must not go on to read
    // them.
    bool empty = false;
};

}  // namespace

// A recursive descent over the document; every step returns false once fail() has been called.
class PropertyListParser {
  public:
    explicit PropertyListParser(const std::string& text) : _text(text) {}

    // To be called once for each parser, as the cursor is not set back to the start.
    bool document(PropertyList& root);
    const std::string& problem() const { return _problem; }

  private:
    bool fail(const std::string& what, size_t offset);
    // Needs no length check near the end, where compare() sees a shorter piece and finds it
    // unequal. The cursor may stand at _text.size() but not beyond, or compare() throws.
    bool at(const char* s) const { return _text.compare(_pos, std::strlen(s), s) == 0; }
    bool notAtEnd(const std::string& closing);
    bool skipMisc();
    bool prolog();
    bool startTag(Tag& tag, bool isRoot);
    bool endTag(const std::string& name);
    bool value(PropertyList& out, int depth);
    bool dict(PropertyList& out, int depth);
    bool array(PropertyList& out, int depth);
    bool content(const std::string& name, std::string& out);
    bool entity(std::string& out);
    bool integer(const std::string& digits, size_t begin, PropertyList& out);
    bool real(const std::string& digits, size_t begin, PropertyList& out);

    // Held by reference, so the text must outlive the parser.
    const std::string& _text;
    size_t _pos = 0;
    std::string _problem;
};

// Returns false so that callers can write "return fail(...)" or put it after ||. The line and
// column are only worked out here, so reading a good file never pays for them.
bool PropertyListParser::fail(const std::string& what, size_t offset) {
    _problem = what + " at " + textPlace(_text, offset);
    return false;
}

// True means there is a character to read; false means the message is already set. It has to come
// before code that looks at _text[_pos], such as startTag().
bool PropertyListParser::notAtEnd(const std::string& closing) {
    return _pos < _text.size() || fail("the file ends before </" + closing + ">", _pos);
}

// Whitespace and comments, which may stand between any two elements.
bool PropertyListParser::skipMisc() {
    // Goes round again after each comment, as more whitespace or another comment may follow.
    while (true) {
        while (_pos < _text.size() && isSpace(_text[_pos])) {
            ++_pos;
        }
        if (!at("<!--")) {
            return true;
        }
        // The search starts behind the four characters of "<!--", so the dashes of "<!-->" do not
        // count as the closing ones.
        const size_t end = _text.find("-->", _pos + 4);
        if (end == std::string::npos) {
            return fail("a comment that is never closed with -->", _pos);
        }
        _pos = end + 3;
    }
}

// The XML declaration and the DOCTYPE line plist editors write before <plist>.
bool PropertyListParser::prolog() {
    // Tried before any whitespace is skipped, so the declaration must be the very first thing. The
    // space after "<?xml" tells it from "<?xml-stylesheet", which startTag() refuses later.
    if (at("<?xml") && _pos + 5 < _text.size() && isSpace(_text[_pos + 5])) {
        const size_t end = _text.find("?>", _pos);
        if (end == std::string::npos) {
            return fail("an XML declaration that is never closed with ?>", _pos);
        }
        _pos = end + 2;
    }
    if (!skipMisc()) {
        return false;
    }
    if (at("<!DOCTYPE")) {
        const size_t end = _text.find('>', _pos);
        if (end == std::string::npos) {
            return fail("a DOCTYPE that is never closed with >", _pos);
        }
        // Declarations inside [ ] hold '>' characters themselves, so the first '>' would not be
        // the end of the DOCTYPE. With no '[' at all, find() gives npos, which is not below end.
        if (_text.find('[', _pos) < end) {
            return fail("a DOCTYPE with declarations of its own, which are not read", _pos);
        }
        _pos = end + 1;
    }
    return skipMisc();
}

bool PropertyListParser::document(PropertyList& root) {
    // Comes first, so the scans below have bounded work. The message is set without fail(), as a
    // size has no line or column.
    if (_text.size() > PropertyList::MOST_BYTES) {
        _problem = "the file is larger than " + textSize(PropertyList::MOST_BYTES) +
                   ", far more than a real one holds";
        return false;
    }
    // Comes before the scan for control characters, so a binary file is named as such instead of
    // by some stray byte in it.
    if (_text.compare(0, 6, "bplist") == 0) {
        return fail("a binary property list; only XML ones are read", 0);
    }
    // Bytes from 0x80 up pass unchecked. Zero bytes are stopped here, and entity() refuses &#0;,
    // so the c_str() calls on numbers see the whole string.
    for (size_t i = 0; i < _text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(_text[i]);
        if (c < 0x20 && !isSpace(static_cast<char>(c))) {
            char what[64];
            std::snprintf(what, sizeof what, "a control character (byte 0x%02X)", c);
            return fail(what, i);
        }
    }
    // An empty file, or one with only a prolog, ends here with "the file ends before </plist>".
    if (!prolog() || !notAtEnd("plist")) {
        return false;
    }
    Tag tag;
    if (!startTag(tag, true)) {
        return false;
    }
    if (tag.name != "plist") {
        return fail("the root element is <" + excerpt(tag.name) + ">, not <plist>", tag.at);
    }
    if (!tag.empty && (!skipMisc() || !notAtEnd("plist"))) {
        return false;
    }
    // "<plist/>" and "<plist></plist>" get the same message, placed at the opening tag.
    if (tag.empty || at("</")) {
        return fail("<plist> holds no value", tag.at);
    }
    // The outermost value counts as level 1 towards MOST_DEPTH.
    if (!value(root, 1) || !skipMisc() || !notAtEnd("plist")) {
        return false;
    }
    // One value has been read, so whatever stands here other than an end tag is one too many.
    if (!at("</")) {
        return fail("<plist> holds more than one value", _pos);
    }
    if (!endTag("plist") || !skipMisc()) {
        return false;
    }
    return _pos == _text.size() || fail("something after </plist>", _pos);
}

// At '<': reads "<name>" or "<name/>"; only the root <plist> takes an attribute, its version.
bool PropertyListParser::startTag(Tag& tag, bool isRoot) {
    tag.at = _pos;
    // The caller has checked with notAtEnd() that there is a character here. Stray text is quoted
    // up to the next '<'.
    if (_text[_pos] != '<') {
        size_t end = _pos;
        while (end < _text.size() && _text[end] != '<') {
            ++end;
        }
        return fail("the text \"" + textExcerpt(_text, _pos, end) + "\" where an element belongs",
                    _pos);
    }
    // Checked before the name is read: '!' and '?' are not name characters, so these would
    // otherwise be reported as a '<' that starts no element. Comments do not get here where the
    // caller has run skipMisc().
    if (at("<!") || at("<?")) {
        return fail("a declaration or processing instruction inside the document", _pos);
    }
    size_t end = _pos + 1;
    while (end < _text.size() && isNameChar(_text[end])) {
        ++end;
    }
    tag.name = _text.substr(_pos + 1, end - _pos - 1);
    if (tag.name.empty()) {
        return fail("a '<' that starts no element; write it as &lt;", _pos);
    }
    _pos = end;
    // Each round reads either the end of the tag, which returns, or one attribute.
    while (true) {
        const size_t attributeAt = _pos;
        while (_pos < _text.size() && isSpace(_text[_pos])) {
            ++_pos;
        }
        if (at(">") || at("/>")) {
            tag.empty = at("/>");
            _pos += tag.empty ? 2 : 1;
            return true;
        }
        size_t nameEnd = _pos;
        while (nameEnd < _text.size() && isNameChar(_text[nameEnd])) {
            ++nameEnd;
        }
        const std::string attribute = _text.substr(_pos, nameEnd - _pos);
        // Tested before the attribute name, which is empty at the end of the text too and would
        // make this a "malformed tag".
        if (_pos == _text.size()) {
            return fail("the file ends inside the tag <" + excerpt(tag.name) + ">", tag.at);
        }
        // attributeAt stands before the whitespace, so when it equals _pos nothing separates this
        // attribute from what came before, as in version="1.0"version="1.0".
        if (attribute.empty() || attributeAt == _pos) {
            return fail("a malformed tag <" + excerpt(tag.name) + ">", tag.at);
        }
        if (!isRoot || attribute != "version") {
            return fail(
                "<" + excerpt(tag.name) + "> takes no attribute \"" + excerpt(attribute) + "\"",
                _pos);
        }
        _pos = nameEnd;
        // The quote must follow the '=' directly; '\0' stands for neither form. The search for the
        // closing quote starts at _pos + 2, behind the '=' and the opening quote.
        const char quote = at("=\"") ? '"' : at("='") ? '\'' : '\0';
        const size_t close = quote == '\0' ? std::string::npos : _text.find(quote, _pos + 2);
        // A '<' before the quote that was found means the closing one is missing and the search
        // ran on into a later tag. The npos test must come first, since close is used as an
        // iterator offset.
        if (close == std::string::npos ||
            std::find(_text.begin() + _pos, _text.begin() + close, '<') != _text.begin() + close) {
            return fail("a malformed attribute \"" + excerpt(attribute) + "\"", attributeAt);
        }
        _pos = close + 1;
    }
}

// At "</": reads "</name>".
bool PropertyListParser::endTag(const std::string& name) {
    const size_t tagAt = _pos;
    // The two characters skipped are the "</" the caller has already seen with at().
    size_t end = _pos + 2;
    while (end < _text.size() && isNameChar(_text[end])) {
        ++end;
    }
    const std::string found = _text.substr(_pos + 2, end - _pos - 2);
    while (end < _text.size() && isSpace(_text[end])) {
        ++end;
    }
    // Whitespace may stand before the '>' but not after "</": in "</ dict>" the name found is
    // empty, so it differs. The size test covers a file that stops inside the tag.
    if (found != name || end >= _text.size() || _text[end] != '>') {
        return fail("</" + excerpt(found) + "> where </" + name + "> belongs", tagAt);
    }
    _pos = end + 1;
    return true;
}

// `out` must be fresh, as text, keys and items are appended to it. The depth check bounds the
// recursion: a value inside 63 containers is level 64 and still reads, one inside 64 is refused.
bool PropertyListParser::value(PropertyList& out, int depth) {
    if (depth > PropertyList::MOST_DEPTH) {
        return fail(
            "values nested deeper than " + std::to_string(PropertyList::MOST_DEPTH) + " levels",
            _pos);
    }
    Tag tag;
    if (!startTag(tag, false)) {
        return false;
    }
    if (tag.name == "dict" || tag.name == "array") {
        out._type = tag.name == "dict" ? PropertyList::Type::Dict : PropertyList::Type::Array;
        return tag.empty || (tag.name == "dict" ? dict(out, depth) : array(out, depth));
    }
    if (tag.name == "string") {
        out._type = PropertyList::Type::String;
        return tag.empty || content(tag.name, out._text);
    }
    if (tag.name == "integer" || tag.name == "real") {
        std::string number;
        // Just behind the start tag, so a message about a bad number points at its text.
        const size_t numberAt = _pos;
        // "<integer/>" and "<real/>" leave the number empty, which integer() and real() refuse.
        if (!tag.empty && !content(tag.name, number)) {
            return false;
        }
        return tag.name == "integer" ? integer(number, numberAt, out) : real(number, numberAt, out);
    }
    if (tag.name == "true" || tag.name == "false") {
        out._type = PropertyList::Type::Boolean;
        out._boolean = tag.name == "true";
        if (tag.empty) {
            return true;
        }
        if (!notAtEnd(tag.name)) {
            return false;
        }
        // "<true></true>" reads like "<true/>", but not even a space may stand between the two
        // tags.
        return at("</") ? endTag(tag.name) : fail("<" + tag.name + "> holds something", _pos);
    }
    if (tag.name == "key") {
        return fail("a <key> outside a <dict> or where a value belongs", tag.at);
    }
    if (tag.name == "data" || tag.name == "date") {
        return fail("<" + tag.name +
                        ">, which is not read (only dict, array, string, integer, real, " +
                        "true and false are)",
                    tag.at);
    }
    return fail("<" + excerpt(tag.name) + ">, which is not a property list value", tag.at);
}

// Alternates between a key and its value until the end tag. The reading order is kept in _keys and
// _items, while `seen` only serves to refuse a repeated key.
bool PropertyListParser::dict(PropertyList& out, int depth) {
    std::set<std::string> seen;
    while (true) {
        if (!skipMisc() || !notAtEnd("dict")) {
            return false;
        }
        if (at("</")) {
            return endTag("dict");
        }
        Tag tag;
        if (!startTag(tag, false)) {
            return false;
        }
        if (tag.name != "key") {
            return fail("<" + excerpt(tag.name) + "> where a <key> belongs in a <dict>", tag.at);
        }
        std::string key;
        // "<key/>" is accepted and stands for the empty key.
        if (!tag.empty && !content(tag.name, key)) {
            return false;
        }
        if (!seen.insert(key).second) {
            return fail("the key \"" + excerpt(key) + "\" a second time in one <dict>", tag.at);
        }
        if (!skipMisc() || !notAtEnd("dict")) {
            return false;
        }
        // Caught before value() is called, so the message can name the key that lacks a value.
        if (at("</") || at("<key>") || at("<key/>")) {
            return fail("the key \"" + excerpt(key) + "\" without a value", tag.at);
        }
        // Key and item are added together, so _keys[i] always belongs to _items[i], which find()
        // relies on.
        out._keys.push_back(key);
        out._items.emplace_back();
        // The reference from back() stays valid during the call, because the nested reading adds
        // only to that item's own vectors, not to out._items.
        if (!value(out._items.back(), depth + 1)) {
            return false;
        }
    }
}

// Items go into _items alone and _keys stays empty. An item is added before it is read, so a
// failure leaves a half-read one behind, but parse() then drops the whole tree.
bool PropertyListParser::array(PropertyList& out, int depth) {
    while (true) {
        if (!skipMisc() || !notAtEnd("array")) {
            return false;
        }
        if (at("</")) {
            return endTag("array");
        }
        out._items.emplace_back();
        if (!value(out._items.back(), depth + 1)) {
            return false;
        }
    }
}

// The text of <name> up to its end tag, entities replaced.
bool PropertyListParser::content(const std::string& name, std::string& out) {
    while (notAtEnd(name)) {
        const char c = _text[_pos];
        if (c == '<') {
            if (at("<![CDATA[")) {
                return fail("a CDATA section, which is not read; write < and & as &lt; and &amp;",
                            _pos);
            }
            // Anything else that starts with '<' is refused, and that includes a comment inside
            // the text.
            return at("</") ? endTag(name) : fail("an element inside <" + name + ">", _pos);
        }
        if (c == '&') {
            // The replacement goes straight to `out` and is not read again, so "&amp;lt;" gives
            // the text "&lt;".
            if (!entity(out)) {
                return false;
            }
        } else {
            // Whitespace is kept as written: a string keeps its blank ends, and integer() and
            // real() trim for themselves.
            out += c;
            ++_pos;
        }
    }
    // Reached only when notAtEnd() has already set the message.
    return false;
}

// At '&': one of XML's five entities or a character reference.
bool PropertyListParser::entity(std::string& out) {
    // "&#x10FFFF;" with a few leading zeros, and short enough that the number fits a long.
    constexpr size_t LONGEST = 14;
    const size_t semicolon = _text.find(';', _pos);
    // The limit keeps a lone '&' from being paired with a semicolon much further on.
    if (semicolon == std::string::npos || semicolon - _pos > LONGEST) {
        return fail("a '&' that starts no entity; write it as &amp;", _pos);
    }
    const std::string ref = _text.substr(_pos + 1, semicolon - _pos - 1);
    static const char* const NAMED[][2] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    for (const auto& named : NAMED) {
        if (ref == named[0]) {
            out += named[1];
            _pos = semicolon + 1;
            return true;
        }
    }
    if (ref.empty() || ref[0] != '#') {
        return fail("the entity &" + excerpt(ref) +
                        "; (only &amp; &lt; &gt; &quot; &apos; and &#...; are read)",
                    _pos);
    }
    // Only a small x marks hexadecimal; in "&#X41;" the X is taken for a digit and refused below.
    const bool hex = ref.size() > 1 && ref[1] == 'x';
    const std::string digits = ref.substr(hex ? 2 : 1);
    // strtoul() would itself accept leading whitespace and a sign, so the digits are checked
    // first.
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
                              std::string::npos) {
        return fail("the malformed character reference &" + excerpt(ref) + ";", _pos);
    }
    // "&#65;" and "&#x41;" both give 65, the letter A. A number too large for the type comes back
    // as ULONG_MAX, which isXmlChar() refuses as well.
    const unsigned long code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (!isXmlChar(code)) {
        return fail("the character reference &" + ref + "; names no character XML allows", _pos);
    }
    appendUtf8(code, out);
    _pos = semicolon + 1;
    return true;
}

bool PropertyListParser::integer(const std::string& digits, size_t begin, PropertyList& out) {
    const std::string number = trimmed(digits);
    // The index of the first digit, 1 behind a sign. A lone "-" has size 1 and an empty text size
    // 0, both equal to `first`, so the next test refuses them.
    const size_t first = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (number.size() == first ||
        number.find_first_not_of("0123456789", first) != std::string::npos) {
        return fail("<integer> holding \"" + excerpt(number) + "\", not a whole number", begin);
    }
    // strtoll() sets errno only on an error, so a value left by an earlier call would look like
    // one. Base 10 reads "010" as ten, not as octal.
    errno = 0;
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE) {
        return fail("<integer> holding " + excerpt(number) + ", beyond 64 bits", begin);
    }
    out._type = PropertyList::Type::Integer;
    out._integer = value;
    return true;
}

// Decimal numbers, and the nan and infinities plist writers spell out; a number beyond a double
// reads as an infinity, for the caller to refuse by name.
bool PropertyListParser::real(const std::string& digits, size_t begin, PropertyList& out) {
    const std::string number = trimmed(digits);
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // strtod() also takes hexadecimal such as "0x1p3" and the form "nan(...)", so their characters
    // are refused. The end test catches a tail, as in "1.5abc"; an empty text would pass it and
    // needs its own test.
    if (number.empty() || number.find_first_of("xX(") != std::string::npos ||
        end != number.c_str() + number.size()) {
        return fail("<real> holding \"" + excerpt(number) + "\", not a number", begin);
    }
    out._type = PropertyList::Type::Real;
    out._real = value;
    return true;
}

// Reads into a value of its own, so `root` never holds half a document: on failure it becomes an
// empty dict, in which find() gives null for every key.
bool PropertyList::parse(const std::string& text, PropertyList& root, std::string& problem) {
    PropertyListParser parser(text);
    PropertyList parsed;
    if (!parser.document(parsed)) {
        problem = parser.problem();
        root = PropertyList();
        return false;
    }
    root = std::move(parsed);
    problem.clear();
    return true;
}

// Searches the keys one after another. The pointer leads into this value's own items, so it is
// good only as long as this value lives and is not assigned to.
const PropertyList* PropertyList::find(const std::string& key) const {
    if (_type != Type::Dict) {
        return nullptr;
    }
    for (size_t i = 0; i < _keys.size(); ++i) {
        if (_keys[i] == key) {
            return &_items[i];
        }
    }
    return nullptr;
}

}  // namespace qz

/*
 * Checks the property list parser from both sides: documents it has to read and documents it has
 * to refuse. Valid input is parsed, turned back into compact text by render() and compared as one
 * string, which covers types, values and order together. A malformed document must leave a
 * one-line problem naming the fault with its line and column, and a root that renders as an empty
 * dict. Both tables use document(), which wraps a body in the usual opening lines.
 */
#include "engine/base/PropertyList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qz {
namespace {

// The three lines plist editors write before the value.
const std::string prolog =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// A whole document, `body` being line 4 from column 1.
std::string document(const std::string& body) {
    return prolog + body + "\n</plist>\n";
}

// Opens depth arrays inside one another and closes them again, all on one line, which is what lets
// TooDeep state a column.
std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</array>";
    }
    return text;
}

// A value written compactly: {key: value, ...}, [item, ...], "text", numbers, true/false.
std::string render(const PropertyList& value) {
    std::ostringstream out;
    switch (value.type()) {
        case PropertyList::Type::Dict:
            out << '{';
            for (size_t i = 0; i < value.keys().size(); ++i) {
                // keys() and items() run in parallel, key i belonging to item i, so the order of
                // the pairs shows in the output.
                out << (i == 0 ? "" : ", ") << value.keys()[i] << ": " << render(value.items()[i]);
            }
            out << '}';
            break;
        case PropertyList::Type::Array:
            out << '[';
            for (size_t i = 0; i < value.items().size(); ++i) {
                out << (i == 0 ? "" : ", ") << render(value.items()[i]);
            }
            out << ']';
            break;
        case PropertyList::Type::String:
            // Text is written as it is, without escaping, so quotes inside a string show up bare
            // in the expected value.
            out << '"' << value.text() << '"';
            break;
        case PropertyList::Type::Integer:
            // Integers and reals carry a prefix, so a 7 read as the wrong type would not compare
            // equal.
            out << "int " << value.integer();
            break;
        case PropertyList::Type::Real:
            out << "real " << value.real();
            break;
        case PropertyList::Type::Boolean:
            out << (value.boolean() ? "true" : "false");
            break;
    }
    return out.str();
}

struct Valid {
    const char* name;
    std::string text;
    std::string reads;
};

std::ostream& operator<<(std::ostream& out, const Valid& v) {
    return out << v.name;
}

class PropertyListValidTest : public ::testing::TestWithParam<Valid> {};

TEST_P(PropertyListValidTest, ReadsEveryValue) {
    PropertyList root;
    // Starts non-empty so that the check for an empty problem proves parse() clears it on success.
    std::string problem = "not cleared";
    ASSERT_TRUE(PropertyList::parse(GetParam().text, root, problem)) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(render(root), GetParam().reads);
}

// These strings are built before main() runs and document() reads prolog, so prolog has to stay
// defined above them. The two long integers are the ends of the signed 64-bit range. In Entities,
// 65 and hex 42 are A and B, and hex 263A becomes the three UTF-8 bytes E2 98 BA. An empty key is
// accepted and renders as nothing before its colon. DeepestNesting sits exactly at MOST_DEPTH and
// pairs with TooDeep, one level further.
const Valid validDocuments[] = {
    {"EveryScalarInFileOrder",
     document("<dict>\n\t<key>s</key>\n\t<string>candy.png</string>\n\t<key>i</key>"
              "<integer>-42</integer><key>r</key><real>2.5</real><key>t</key><true/>"
              "<key>f</key><false/></dict>"),
     "{s: \"candy.png\", i: int -42, r: real 2.5, t: true, f: false}"},
    {"ContainersAndEmptyForms",
     document("<array><dict/><array/><string/><dict><key/><string></string></dict></array>"),
     "[{}, [], \"\", {: \"\"}]"},
    {"Entities", document("<string>&lt;a&gt; &amp; &quot;b&apos; &#65;&#x42;&#x263A;</string>"),
     "\"<a> & \"b' AB\xE2\x98\xBA\""},
    {"NumbersAtTheirLimitsAndSpaced",
     document("<array><integer>9223372036854775807</integer><integer>-9223372036854775808"
              "</integer><integer> +7 </integer><real>\n1e3 </real><real>-.5</real></array>"),
     "[int 9223372036854775807, int -9223372036854775808, int 7, real 1000, real -0.5]"},
    {"SpelledOutSpecialReals", document("<array><real>nan</real><real>-infinity</real></array>"),
     "[real nan, real -inf]"},
    {"LongFormBooleans", document("<array><true></true><false></false></array>"), "[true, false]"},
    {"CommentsBetweenElements",
     "<!-- made by hand --><plist><!-- a --><dict><!-- b --><key>a</key><!-- c -->"
     "<integer>1</integer></dict></plist>\n<!-- end -->",
     "{a: int 1}"},
    {"DeepestNesting", "<plist>" + nestedArrays(PropertyList::MOST_DEPTH) + "</plist>",
     std::string(PropertyList::MOST_DEPTH, '[') + std::string(PropertyList::MOST_DEPTH, ']')},
};

INSTANTIATE_TEST_SUITE_P(Documents, PropertyListValidTest, ::testing::ValuesIn(validDocuments),
                         [](const ::testing::TestParamInfo<Valid>& param) {
                             return std::string(param.param.name);
                         });

// says is only a part of the message, so the wording around it may change freely; at is searched
// for with the word "at" in front.
struct Malformed {
    const char* name;
    std::string text;
    // What the problem must say, and where.
    const char* says;
    const char* at;
};

std::ostream& operator<<(std::ostream& out, const Malformed& m) {
    return out << m.name;
}

class PropertyListMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(PropertyListMalformedTest, IsRefusedSayingWhatAndWhere) {
    PropertyList root;
    std::string problem;
    EXPECT_FALSE(PropertyList::parse(GetParam().text, root, problem));
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    EXPECT_NE(problem.find(std::string("at ") + GetParam().at), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    // A refused document must not leave half-read values behind; {} is how an empty root renders.
    EXPECT_EQ(render(root), "{}");
}

// A key without a value is reported at the key itself, so TwoKeysInARow gives column 7, right
// after the six characters of the opening dict tag. A bad number is reported at its text, column
// 10 after the nine characters of the integer tag, and CutInString at the end of the text, column
// 29. TooDeep counts 7 characters for the plist tag and 64 * 7 for the arrays allowed, so the 65th
// array starts at column 456.
const Malformed malformedDocuments[] = {
    {"Empty", "", "the file ends before </plist>", "line 1, column 1"},
    {"NotXml", "maxParticles = 10", "the text \"maxParticles = 10\" where an element belongs",
     "line 1, column 1"},
    {"Binary", "bplist00\xd1\x01\x02", "a binary property list", "line 1, column 1"},
    {"ControlCharacter", document("<string>a\x01</string>"), "a control character (byte 0x01)",
     "line 4, column 10"},
    {"RootIsNotPlist", "<?xml version=\"1.0\"?>\n<dict/>", "the root element is <dict>",
     "line 2, column 1"},
    {"EmptyPlist", "<plist version=\"1.0\"/>", "<plist> holds no value", "line 1, column 1"},
    {"TwoRootValues", document("<dict/>\n<dict/>"), "<plist> holds more than one value",
     "line 5, column 1"},
    {"TextAfterPlist", document("<dict/>") + "x", "something after </plist>", "line 6, column 1"},
    {"UnknownElement", document("<dict><key>a</key><color/></dict>"),
     "<color>, which is not a property list value", "line 4, column 19"},
    {"DataIsNotRead", document("<data>AAAA</data>"), "<data>, which is not read",
     "line 4, column 1"},
    {"CrossedEndTags", document("<array><string>a</string></dict>"), "</dict> where </array>",
     "line 4, column 26"},
    {"KeyBeforeEnd", document("<dict>\n<key>frames</key>\n</dict>"),
     "the key \"frames\" without a value", "line 5, column 1"},
    {"TwoKeysInARow", document("<dict><key>a</key><key>b</key><true/></dict>"),
     "the key \"a\" without a value", "line 4, column 7"},
    {"ValueWithoutKey", document("<dict><integer>1</integer></dict>"),
     "<integer> where a <key> belongs", "line 4, column 7"},
    {"DuplicateKey", document("<dict><key>x</key><true/><key>x</key><false/></dict>"),
     "the key \"x\" a second time", "line 4, column 26"},
    {"KeyInArray", document("<array><key>a</key></array>"), "a <key> outside a <dict>",
     "line 4, column 8"},
    {"IntegerWithLetters", document("<integer>12abc</integer>"),
     "<integer> holding \"12abc\", not a whole number", "line 4, column 10"},
    {"IntegerWithFraction", document("<integer>1.5</integer>"), "not a whole number",
     "line 4, column 10"},
    {"IntegerBeyond64Bits", document("<integer>9223372036854775808</integer>"), "beyond 64 bits",
     "line 4, column 10"},
    {"EmptyInteger", document("<integer/>"), "<integer> holding \"\"", "line 4, column 11"},
    {"TwoPoints", document("<real>1.2.3</real>"), "<real> holding \"1.2.3\", not a number",
     "line 4, column 7"},
    {"HexReal", document("<real>0x1p3</real>"), "not a number", "line 4, column 7"},
    {"UnknownEntity", document("<string>&nbsp;</string>"), "the entity &nbsp;", "line 4, column 9"},
    {"BareAmpersand", document("<string>salt & pepper</string>"), "a '&' that starts no entity",
     "line 4, column 14"},
    {"ZeroCharacter", document("<string>&#0;</string>"), "names no character XML allows",
     "line 4, column 9"},
    {"Surrogate", document("<string>&#xD800;</string>"), "names no character XML allows",
     "line 4, column 9"},
    {"MalformedReference", document("<string>&#12a;</string>"), "malformed character reference",
     "line 4, column 9"},
    {"ElementInString", document("<string>a<b/></string>"), "an element inside <string>",
     "line 4, column 10"},
    {"Cdata", document("<string><![CDATA[x]]></string>"), "a CDATA section", "line 4, column 9"},
    {"TrueWithText", document("<true>yes</true>"), "<true> holds something", "line 4, column 7"},
    {"AttributeOnDict", document("<dict id=\"a\"/>"), "<dict> takes no attribute \"id\"",
     "line 4, column 7"},
    {"DoctypeDeclaringEntities", "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><true/></plist>",
     "a DOCTYPE with declarations of its own", "line 1, column 1"},
    {"UnclosedComment", document("<!-- <dict/>"), "a comment that is never closed",
     "line 4, column 1"},
    {"CutInString", prolog + "<dict><key>a</key><string>ab", "the file ends before </string>",
     "line 4, column 29"},
    {"CutInTag", "<plist><dict", "the file ends inside the tag <dict>", "line 1, column 8"},
    {"CutAfterDict", "<plist>\n<dict>\n", "the file ends before </dict>", "line 3, column 1"},
    {"TooDeep", "<plist>" + nestedArrays(PropertyList::MOST_DEPTH + 1) + "</plist>",
     "values nested deeper than 64 levels", "line 1, column 456"},
};

// The prefix Documents is used twice in this file; the fixture name keeps the two sets of tests
// apart.
INSTANTIATE_TEST_SUITE_P(Documents, PropertyListMalformedTest,
                         ::testing::ValuesIn(malformedDocuments),
                         [](const ::testing::TestParamInfo<Malformed>& param) {
                             return std::string(param.param.name);
                         });

TEST(PropertyListTest, RefusesAFileLargerThanAnyOfOurs) {
    // The text alone fills MOST_BYTES, so the tags and opening lines around it are what push the
    // document over the limit.
    const std::string huge =
        document("<string>" + std::string(PropertyList::MOST_BYTES, 'a') + "</string>");
    PropertyList root;
    std::string problem;
    EXPECT_FALSE(PropertyList::parse(huge, root, problem));
    // Compared whole, as this message carries no line or column. It also spells out the limit as 4
    // MiB, so a change to MOST_BYTES has to be matched here.
    EXPECT_EQ(problem, "the file is larger than 4 MiB, far more than a real one holds");
}

}  // namespace
}  // namespace qz

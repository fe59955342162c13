/*
 * Runs tables of byte strings through decoding, encoding and caseless comparison, each row under
 * one text encoding setting. Decoding is checked as UTF-8 and again as UTF-16, and encoded text is
 * decoded again to prove that the receiver sees what was typed. Separate tests cover the full byte
 * range of the code pages, the stored encoding names and the edges of case folding. The rows are
 * constant and the tests keep nothing between them.
 */
#include "core/text/case_fold.h"
#include "core/text/text_encoding.h"
#include "core/text/utf8.h"

#include <gtest/gtest.h>

using namespace vantalo;

namespace {

// Received bytes against the text shown (UTF-8), per setting.
struct DecodeCase {
    // Printed when a check fails, to tell the rows of the table apart.
    const char* what;
    std::string bytes;
    TextEncoding setting;
    std::string shown;
};

// Under a code page setting the text is judged as a whole: valid UTF-8 is read as such, and one
// bad sequence sends all of it to the code page. D0 9F D1 under 1251 therefore shows three
// letters, not П and a leftover byte. Only the UTF-8 setting mixes readings: in D0 9F 20 FC the
// first two bytes stay П and the stray FC becomes ü by 1252.
const DecodeCase kDecodeCases[] = {
    {"ASCII", "gg all", TextEncoding::Windows1251, "gg all"},
    {"UTF-8 Polish under 1252", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85",
     TextEncoding::Windows1252, "Zażółć gęślą"},
    {"UTF-8 Cyrillic under 1250", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
     TextEncoding::Windows1250, "Привет"},
    {"UTF-8 emoji under 1251", "gg \xF0\x9F\x98\x80", TextEncoding::Windows1251, "gg 😀"},
    {"CP1251 Cyrillic", "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xEB\xEA\xE0", TextEncoding::Windows1251,
     "Привет, ёлка"},
    {"CP1251 bytes under 1252", "\xCF\xF0\xE8\xE2\xE5\xF2", TextEncoding::Windows1252, "Ïðèâåò"},
    {"CP1250 Polish", "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 \xA3\xF3\x64\x9F",
     TextEncoding::Windows1250, "Zażółć gęślą Łódź"},
    {"CP1257 Lithuanian", "\xC0\xE8i\xF8", TextEncoding::Windows1257, "Ąčių"},
    {"CP1252 German and the euro", "Gr\xFC\xDF" "e \x80 5", TextEncoding::Windows1252, "Grüße € 5"},
    {"unassigned 1252 byte", "a\x81z", TextEncoding::Windows1252, "a\xC2\x81z"},
    {"invalid UTF-8 (cut short) reads as the code page", "\xD0\x9F\xD1", TextEncoding::Windows1251,
     "РџС"},
    {"overlong UTF-8 is no UTF-8", "\xC0\xAF", TextEncoding::Windows1252, "À¯"},
    {"surrogate in UTF-8 is no UTF-8", "\xED\xA0\x80", TextEncoding::Windows1252, "í\xC2\xA0€"},
    {"mixed UTF-8 and CP1251 is not UTF-8", "\xD0\x9F \xCF", TextEncoding::Windows1251, "Рџ П"},
    {"utf-8 setting: stray bytes as 1252", "\xD0\x9F \xFC", TextEncoding::Utf8, "П ü"},
    {"utf-8 setting: plain UTF-8", "\xE2\x82\xAC", TextEncoding::Utf8, "€"},
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ShowsTheTextTheBytesStandFor) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeText(c.bytes, c.setting), c.shown) << c.what;
    // The UTF-16 path reads alike.
    std::u16string utf16;
    // DecodingOf settles the reading from the bytes and the setting first; AppendDecoded then
    // converts by that choice.
    AppendDecoded(utf16, c.bytes, DecodingOf(c.bytes, c.setting));
    std::u16string expected;
    std::size_t at = 0;
    char32_t cp = 0;
    // The loop has no step of its own: NextCodePoint moves the position on, and a code point is
    // appended only when it reports success.
    while (at < c.shown.size())
        if (NextCodePoint(c.shown, at, cp)) AppendUtf16(expected, cp);
    EXPECT_EQ(utf16, expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Decode, testing::ValuesIn(kDecodeCases));

// Typed text (UTF-8) against the bytes sent.
struct EncodeCase {
    const char* what;
    std::string typed;
    TextEncoding setting;
    std::string sent;
};

// A literal is split after a hex escape when the next letter is itself a hex digit, as in DF
// before e; unsplit, the escape would swallow that letter.
const EncodeCase kEncodeCases[] = {
    {"ASCII", "hello", TextEncoding::Windows1251, "hello"},
    {"Cyrillic in 1251", "Привет", TextEncoding::Windows1251, "\xCF\xF0\xE8\xE2\xE5\xF2"},
    {"Cyrillic beyond 1252 goes as UTF-8", "Привет", TextEncoding::Windows1252,
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"one emoji sends the whole line as UTF-8", "Привет 😀", TextEncoding::Windows1251,
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xF0\x9F\x98\x80"},
    {"Polish in 1250", "Łódź", TextEncoding::Windows1250, "\xA3\xF3\x64\x9F"},
    {"German in 1252", "Grüße €", TextEncoding::Windows1252, "Gr\xFC\xDF" "e \x80"},
    {"utf-8 setting", "Grüße", TextEncoding::Utf8, "Gr\xC3\xBC\xC3\x9F" "e"},
    // "Ćś" in Windows-1250 is C6 9C, which is valid UTF-8 (U+019C): it
    // would read back as another letter, so it goes as UTF-8.
    {"code page bytes that read as UTF-8", "Ćś", TextEncoding::Windows1250, "\xC4\x86\xC5\x9B"},
};

class Encode : public testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, SendsTheCodePageOrUtf8AndReadsBackAsTyped) {
    const EncodeCase& c = GetParam();
    const std::string sent = EncodeText(c.typed, c.setting);
    EXPECT_EQ(sent, c.sent) << c.what;
    // No typed text here holds a question mark, so one in the result would mean that a letter was
    // replaced and lost.
    EXPECT_EQ(sent.find('?'), std::string::npos) << c.what;
    EXPECT_EQ(DecodeText(sent, c.setting), c.typed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Encode, testing::ValuesIn(kEncodeCases));

TEST(TextEncoding, EveryCodePageByteReadsAndWritesBack) {
    std::string all;
    // Zero is left out. The bytes ascend, so 80 follows 7F as a continuation byte with no lead;
    // the run is not valid UTF-8 and is read by the code page in use.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    for (TextEncoding e : {TextEncoding::Windows1252, TextEncoding::Windows1250,
                           TextEncoding::Windows1251, TextEncoding::Windows1257}) {
        const std::string shown = DecodeText(all, e);
        EXPECT_TRUE(IsValidUtf8(shown));
        // Unassigned bytes must survive too: 81 under 1252 is shown as U+0081 and has to be
        // written back as 81.
        EXPECT_EQ(EncodeText(shown, e), all) << TextEncodingName(e);
    }
}

TEST(TextEncoding, NamesAreTheStoredTexts) {
    for (TextEncoding e : kTextEncodings) EXPECT_EQ(TextEncodingFromName(TextEncodingName(e)), e);
    EXPECT_EQ(TextEncodingFromName("Windows-1251"), TextEncoding::Windows1251);
    EXPECT_EQ(TextEncodingFromName("UTF-8"), TextEncoding::Utf8);
    // An unknown or empty name gives no encoding rather than a default, so the caller has to
    // choose one.
    EXPECT_EQ(TextEncodingFromName("koi8-r"), std::nullopt);
    EXPECT_EQ(TextEncodingFromName(""), std::nullopt);
}

// Letter case of any script, over bytes in any of the readings.
struct CaseCase {
    const char* what;
    std::string a, b;
    TextEncoding setting;
    bool same;
};

// Each side is decoded on its own, so the two may differ in encoding. C2 C0 D1 DF is not valid
// UTF-8 and is read by 1251 as ВАСЯ, while the other side of that row is read as UTF-8.
const CaseCase kCaseCases[] = {
    {"ASCII", "Player1", "pLAYER1", TextEncoding::Windows1252, true},
    {"Cyrillic UTF-8", "Вася", "ВАСЯ", TextEncoding::Windows1252, true},
    {"Cyrillic 1251 against UTF-8", "\xC2\xC0\xD1\xDF", "вася", TextEncoding::Windows1251, true},
    {"Polish 1250", "\xA3\xD3\x44\x8F", "łódź", TextEncoding::Windows1250, true},
    {"Greek", "ΣΟΦΙΑ", "σοφια", TextEncoding::Utf8, true},
    {"final sigma", "ς", "Σ", TextEncoding::Utf8, true},
    {"Armenian", "Արամ", "արամ", TextEncoding::Utf8, true},
    {"German 1252", "GR\xDC\xDF", "grüß", TextEncoding::Windows1252, true},
    {"different letters", "Вася", "Ваня", TextEncoding::Windows1251, false},
    {"Latin e and Cyrillic е differ", "e", "е", TextEncoding::Utf8, false},
};

class Case : public testing::TestWithParam<CaseCase> {};

TEST_P(Case, MatchesWithoutRegardToCase) {
    const CaseCase& c = GetParam();
    EXPECT_EQ(SameTextAnyCase(c.a, c.b, c.setting), c.same) << c.what;
    // Swapped, because the answer must not depend on which side comes first.
    EXPECT_EQ(SameTextAnyCase(c.b, c.a, c.setting), c.same) << c.what;
    // The added characters are ASCII and leave the validity of the bytes as UTF-8 unchanged, so
    // the longer text gets the same reading as the name alone.
    if (c.same) EXPECT_TRUE(ContainsTextAnyCase("<< " + c.a + " >>", c.b, c.setting)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Case, testing::ValuesIn(kCaseCases));

TEST(CaseFold, ContainsNeedsAWholeNeedle) {
    EXPECT_TRUE(ContainsTextAnyCase("hi ВАСЯ!", "вася", TextEncoding::Windows1252));
    EXPECT_FALSE(ContainsTextAnyCase("hi ВАС", "вася", TextEncoding::Windows1252));
    // An empty needle matches nothing here, unlike std::string::find, which finds it at the start.
    EXPECT_FALSE(ContainsTextAnyCase("anything", "", TextEncoding::Windows1252));
    EXPECT_EQ(FoldCase(U'Ё'), U'ё');
    EXPECT_EQ(FoldCase(U'Ā'), U'ā');
    EXPECT_EQ(FoldCase(U'ā'), U'ā');
    EXPECT_EQ(FoldCase(U'𐐀'), U'𐐨'); // Deseret, beyond the first plane
}

} // namespace

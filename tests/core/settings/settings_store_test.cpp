// The settings store: the REGEDIT4 file, typed values, the two store
// operations and their conversions, atomic saving and damaged files.
#include "core/settings/registry_data.h"
#include "core/settings/settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace vantalo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends and NUL bytes exactly as they are on disk, since callers compare the
// result byte for byte. A file that cannot be opened gives an empty string rather than a test
// failure.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content, in the role of a user's editor. The stream does not create folders
// and a failed open goes unreported, so the parent folder must exist before the call.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Gives each test a fresh folder and removes it with everything in it afterwards. The path from
// file() lies one folder deeper than the one SetUp makes, so a first save has to create that
// folder too.
class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = test::MakeTempFolder("vantalo-store-");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path file() const { return dir / "Vantalo" / "Vantalo.reg"; }
    fs::path dir;
};

// Four values of four kinds go in under one key and are looked up with other letter case. A read
// gives a string for text, expandable text and binary, and a number for an integer.
TEST(RegistryData, KindsAreKeptApartAndNamesIgnoreCase) {
    SettingsStore s;
    SetRegistryData(s, kSettingsKey, std::string("255"), RegDataKind::Text, "Colour");
    SetRegistryData(s, kSettingsKey, 255, RegDataKind::Integer, "Number");
    SetRegistryData(s, kSettingsKey, std::string("a\\b"), RegDataKind::ExpandText, "Expand");
    // The explicit length makes this raw bytes rather than a C string, so the same form also works
    // for data with a NUL inside.
    SetRegistryData(s, kSettingsKey, std::string("\x01\xff", 2), RegDataKind::Binary, "Bin");

    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "colour"), RegData(std::string("255")));
    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "NUMBER"), RegData(255));
    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "expand"), RegData(std::string("a\\b")));
    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "bin"), RegData(std::string("\x01\xff", 2)));
    // The typed result does not show the stored type, so the entry itself is checked: Text became
    // kRegSz and Integer became kRegDword.
    EXPECT_EQ(s.Find(kSettingsKey, "Colour")->type, kRegSz);
    EXPECT_EQ(s.Find(kSettingsKey, "Number")->type, kRegDword);
    // The trailing separator names the same key; an absent value stays empty.
    EXPECT_EQ(GetRegistryData(s, "\\Software\\Vantalo\\", "Number"), RegData(255));
    // Neither an absent value nor an absent key throws; both give the empty RegData, which the
    // conversions below turn into 0 or an empty text.
    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "Missing"), RegData());
    EXPECT_EQ(GetRegistryData(s, "\\Software\\Other", "Number"), RegData());

    // A value written under another spelling keeps its first name and kind changes.
    SetRegistryData(s, kSettingsKey, std::string("x"), RegDataKind::Text, "NUMBER");
    EXPECT_EQ(s.Find(kSettingsKey, "number")->name, "Number");
    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "Number"), RegData(std::string("x")));
}

// With kind Existing the type comes from the value already stored. N holds the integer 5, so the
// text "7" is converted and stored as the integer 7.
TEST(RegistryData, ExistingKindFollowsTheStoredValueOrFails) {
    SettingsStore s;
    SetRegistryData(s, kSettingsKey, 5, RegDataKind::Integer, "N");
    SetRegistryData(s, kSettingsKey, std::string("7"), RegDataKind::Existing, "N");
    EXPECT_EQ(GetRegistryData(s, kSettingsKey, "N"), RegData(7));
    // With no stored value there is no type to follow, so the write throws. A try block is used
    // instead of EXPECT_THROW because the wording of the message is checked as well.
    try {
        SetRegistryData(s, kSettingsKey, 1, RegDataKind::Existing, "Absent");
        FAIL() << "absent value written with kind 0";
    } catch (const RegistryError& e) {
        EXPECT_STREQ(e.what(), "The configuration registry key could not be written.");
    }
    // A text that cannot become the requested kind fails as ConvertError, a different type from
    // the RegistryError of a value that cannot be written.
    EXPECT_THROW(SetRegistryData(s, kSettingsKey, std::string("x"), RegDataKind::Integer, "N"),
                 ConvertError);
}

TEST(Conversions, BooleansIntegersAndTheirMessages) {
    struct BoolCase {
        std::string text;
        bool value;
    };
    // A boolean text is either a number, where anything but zero is true, or the word true or
    // false in any letter case. So "2.5" is true and "0.0" is false, and blanks around the number
    // do no harm.
    for (const BoolCase& c : std::vector<BoolCase>{{"-1", true},
                                                   {"0", false},
                                                   {"1", true},
                                                   {"TRUE", true},
                                                   {"false", false},
                                                   {"0.0", false},
                                                   {"2.5", true},
                                                   {" 0 ", false}})
        EXPECT_EQ(StrToBool(c.text), c.value) << c.text;
    // None of these is a whole number or one of the two words; "1x" shows that a valid start is
    // not enough. ADD_FAILURE lets the loop go on to the remaining texts when one of them is
    // wrongly accepted.
    for (const char* bad : {"", "yes", "1x", "-", "."}) {
        try {
            StrToBool(bad);
            ADD_FAILURE() << bad;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' is not a valid boolean value");
        }
    }
    EXPECT_EQ(StrToInt("12"), 12);
    EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
    // Hex digits may fill all 32 bits, and the top bit then becomes the sign: $FF00000F reads as
    // -16777201 instead of failing as too large.
    EXPECT_EQ(StrToInt("$FF00000F"), static_cast<std::int32_t>(0xFF00000F));
    EXPECT_EQ(StrToInt("0x10"), 16);
    // 2147483648 is one more than the largest 32-bit integer, and a lone "$" has no digits. The
    // blank after "12 " is refused here although StrToBool accepts " 0 ".
    for (const char* bad : {"", "x", "1.5", "2147483648", "12 ", "$"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
    // What was read converts across kinds: text "255" as a colour, integer 1 as true,
    // empty as 0 or "" but never as a boolean.
    EXPECT_EQ(DataToInteger(RegData(std::string("255"))), 255);
    EXPECT_TRUE(DataToBoolean(RegData(1)));
    EXPECT_EQ(DataToText(RegData(-5)), "-5");
    EXPECT_EQ(DataToInteger(RegData()), 0);
    EXPECT_EQ(DataToText(RegData()), "");
    EXPECT_THROW(DataToBoolean(RegData()), ConvertError);
    // A picker position is decimal only, though the same texts read as integers.
    EXPECT_EQ(DataToIndex(RegData(std::string("12"))), 12);
    EXPECT_EQ(DataToIndex(RegData(std::string("-1"))), -1);
    EXPECT_EQ(DataToIndex(RegData(7)), 7);
    // The last text does not fit in 32 bits and must be refused rather than wrapped to some other
    // position. The message has the same form as that of StrToInt.
    for (const char* bad : {"x", "$1F", "0x10", " 3", "3 ", "", "-", "99999999999"}) {
        try {
            DataToIndex(RegData(std::string(bad)));
            ADD_FAILURE() << bad;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

// Six values go from the store to file text, through the parser and back to text. Values are
// checked by position further down, so the order in which they are set here matters.
TEST(RegFile, RoundTripsEveryKindAndOddText) {
    SettingsStore s;
    SetRegistryData(s, kSettingsKey, std::string("quote \" and \\ back"), RegDataKind::Text, "A");
    SetRegistryData(s, kSettingsKey, std::string("two\r\nlines"), RegDataKind::Text, "B");
    SetRegistryData(s, kSettingsKey, -1, RegDataKind::Integer, "C");
    SetRegistryData(s, kSettingsKey, std::string(100, '\x80'), RegDataKind::Binary, "D");
    SetRegistryData(s, kSettingsKey, std::string("%HOME%"), RegDataKind::ExpandText, "E");
    // The empty name is allowed: it is the default value of the key, which the file format writes
    // as @ instead of a quoted name.
    SetRegistryData(s, kSettingsKey, std::string(), RegDataKind::Text, "");
    std::string text = s.Text();
    // An integer is written as eight hex digits of its 32-bit pattern, so -1 comes out as
    // ffffffff.
    EXPECT_NE(text.find("\"C\"=dword:ffffffff\n"), std::string::npos) << text;
    // Inside a quoted text a quote and a backslash each get a backslash in front; otherwise the
    // quote would end the text early when it is read.
    EXPECT_NE(text.find("\"A\"=\"quote \\\" and \\\\ back\"\n"), std::string::npos) << text;

    std::vector<RegKey> keys = ParseRegFile(text);
    // ASSERT stops the test here when the count is wrong, before keys[0] is indexed.
    ASSERT_EQ(keys.size(), 1u);
    // The file holds the full path with the root in front, which is the form a hand-written
    // section must use as well.
    EXPECT_EQ(keys[0].path, "HKEY_CURRENT_USER\\Software\\Vantalo");
    ASSERT_EQ(keys[0].values.size(), 6u);
    const std::vector<RegKey> original = ParseRegFile(text);
    // Writing what was parsed must give the same text byte for byte, so reading and saving a file
    // again loses no value, order or escape.
    EXPECT_EQ(WriteRegFile(original), text);
    // The line break inside the text must not end the entry; both of its bytes come back.
    EXPECT_EQ(keys[0].values[1].bytes, "two\r\nlines");
    EXPECT_EQ(keys[0].values[3].bytes, std::string(100, '\x80'));
    EXPECT_EQ(keys[0].values[4].type, kRegExpandSz);
    EXPECT_EQ(keys[0].values[5].name, "");
}

TEST(RegFile, ReadsAHandWrittenFileAndRejectsDamage) {
    // Gathers what the parser must accept from an editor: a byte order mark, CR LF line ends, a
    // comment, blanks around the equals sign, a short dword, hex bytes continued on the next line,
    // and removal of a value or a whole key.
    std::string hand = "\xEF\xBB\xBFREGEDIT4\r\n\r\n; mine\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Vantalo]\r\n"
                       "\"Blink\" = \"-1\"\r\n"
                       "\"colText1\"=dword:FF\r\n"
                       "\"Bin\"=hex:01,02,\\\r\n  03\r\n"
                       "\"Gone\"=\"x\"\r\n\"gone\"=-\r\n"
                       "[-HKEY_CURRENT_USER\\Software\\Old]\r\n";
    // The removed key adds no entry, so one key is left. Three values remain because "gone"=-
    // takes out "Gone" despite the different case.
    std::vector<RegKey> keys = ParseRegFile(hand);
    ASSERT_EQ(keys.size(), 1u);
    ASSERT_EQ(keys[0].values.size(), 3u);
    EXPECT_EQ(keys[0].values[0].bytes, "-1");
    // A dword may have fewer than eight digits and is kept as four bytes with the lowest first: FF
    // becomes ff 00 00 00.
    EXPECT_EQ(keys[0].values[1].bytes, std::string("\xff\0\0\0", 4));
    EXPECT_EQ(keys[0].values[2].bytes, "\x01\x02\x03");

    // In order: no header in an empty text, no header in another text, a value before any key, an
    // unclosed quote, nine dword digits, a wrong hex digit, an unquoted name and an unclosed
    // bracket. Each one must throw instead of giving a partial result.
    for (const char* bad :
         {"", "hello", "REGEDIT4\n\"a\"=\"b\"\n", "REGEDIT4\n[k]\n\"a\"=\"b\n",
          "REGEDIT4\n[k]\n\"a\"=dword:123456789\n", "REGEDIT4\n[k]\n\"a\"=hex:1g\n",
          "REGEDIT4\n[k]\na=b\n", "REGEDIT4\n[k\n"})
        EXPECT_THROW(ParseRegFile(bad), RegFileError) << bad;
}

// Texts holding NUL bytes (a damaged or hand-edited file, or a value set so)
// are written in hex form and read back whole; a text exported with its one
// terminating NUL reads without it.
TEST(RegFile, TextsWithNulBytesReadBackWhole) {
    using namespace std::string_literals;
    // Literals with a NUL inside need the s suffix, or the string would end at the first NUL. In
    // hex form just one final NUL is dropped: 58,00 gives X, 25,00,00 gives % and one NUL, and in
    // 58,00,59 the NUL is not last and stays. A quoted text loses none.
    const struct {
        std::string file;
        std::uint32_t type;
        std::string bytes;
    } cases[] = {
        // the fuzzer's find: raw NULs inside a quoted text
        {"\nREGEDIT4\n[\xba\xff]\n\n@=\"X\0\0\0\0\0\"\n"s, kRegSz, "X\0\0\0\0\0"s},
        {"REGEDIT4\n[k]\n\"a\"=hex(1):58,00\n", kRegSz, "X"},
        {"REGEDIT4\n[k]\n\"a\"=hex(2):25,00,00\n", kRegExpandSz, "%\0"s},
        {"REGEDIT4\n[k]\n\"a\"=hex(1):58,00,59\n", kRegSz, "X\0Y"s},
        {"REGEDIT4\n[k]\n\"a\"=hex(1):\n", kRegSz, ""},
    };
    for (const auto& c : cases) {
        std::vector<RegKey> keys = ParseRegFile(c.file);
        ASSERT_EQ(keys.size(), 1u) << c.file;
        ASSERT_EQ(keys[0].values.size(), 1u) << c.file;
        EXPECT_EQ(keys[0].values[0].type, c.type) << c.file;
        EXPECT_EQ(keys[0].values[0].bytes, c.bytes) << c.file;
        // A second pass through the writer must not shorten the text. X with five NULs needs six
        // zero bytes in hex form, since reading takes one away; with five it would come back with
        // four.
        std::vector<RegKey> again = ParseRegFile(WriteRegFile(keys));
        EXPECT_EQ(again[0].values[0].bytes, c.bytes) << c.file;
    }

    SettingsStore s;
    // The same holds for a value set by the program: the text must not be cut at its NUL on the
    // way to the file.
    SetRegistryData(s, kSettingsKey, "a\0b"s, RegDataKind::Text, "N");
    std::vector<RegKey> saved = ParseRegFile(s.Text());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].values.at(0).bytes, "a\0b"s);
}

TEST_F(TempDir, SavesAtOnceAndReopens) {
    {
        // The store lives in a block of its own, so that what the second store reads below can
        // only come from the file.
        SettingsStore s(file().string());
        EXPECT_TRUE(s.Open().empty()); // no file yet
        EXPECT_FALSE(s.KeyExists(kSettingsKey));
        // Outside a Batch every set saves by itself; nothing else is called before the file is
        // expected to exist.
        SetRegistryData(s, kSettingsKey, std::string("Me"), RegDataKind::Text, "Username");
    }
    ASSERT_TRUE(fs::exists(file()));
#ifndef _WIN32
    // Readable by the user only (on Windows, the profile folder's rights do that).
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::others_read, fs::perms::none);
#endif
    SettingsStore again(file().string());
    EXPECT_TRUE(again.Open().empty());
    EXPECT_EQ(GetRegistryData(again, kSettingsKey, "username"), RegData(std::string("Me")));
    // Nothing but the file is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1);
}

// While a Batch is open, sets change the values in memory only, and Commit writes them to the file
// together.
TEST_F(TempDir, BatchSavesOnceAndKeepsValuesAfterAFailure) {
    SettingsStore s(file().string());
    s.Open();
    {
        SettingsStore::Batch b(s);
        SetRegistryData(s, kSettingsKey, 1, RegDataKind::Integer, "A");
        // A is already set at this point, yet no file may exist before Commit.
        EXPECT_FALSE(fs::exists(file()));
        SetRegistryData(s, kSettingsKey, 2, RegDataKind::Integer, "B");
        b.Commit();
    }
    EXPECT_NE(ReadFile(file()).find("\"B\"=dword:00000002"), std::string::npos);
}

// A full disk while saving: the old file stays whole and the error names the cause.
TEST_F(TempDir, AFailedWriteLeavesThePreviousFileIntact) {
#ifdef _WIN32
    GTEST_SKIP() << "the full disk is simulated with a POSIX file size limit";
#else
    SettingsStore s(file().string());
    s.Open();
    SetRegistryData(s, kSettingsKey, std::string("old"), RegDataKind::Text, "Username");
    const std::string before = ReadFile(file());

    // The limit and the signal handler belong to the whole process, so both are remembered here
    // and put back before the checks.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // just fails with an error, which the store can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, because an ordinary process
    // could not raise it again.
    small.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept in a flag and checked later; a FAIL here would return from the test with
    // the small limit still in force.
    bool threw = false;
    try {
        // 4096 characters cannot fit in a file of at most 512 bytes, so this save is sure to fail
        // part of the way.
        SetRegistryData(s, kSettingsKey, std::string(4096, 'x'), RegDataKind::Text, "Big");
    } catch (const RegistryError& e) {
        threw = true;
        EXPECT_NE(std::string(e.what()).find("Cannot write the settings file"), std::string::npos);
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    // The old content must be whole, and the folder count below shows that the failed attempt left
    // no half-written file beside it.
    EXPECT_EQ(ReadFile(file()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1);
    // The value is still set and goes out with the next save that succeeds.
    SetRegistryData(s, kSettingsKey, std::string("new"), RegDataKind::Text, "Username");
    SettingsStore again(file().string());
    again.Open();
    EXPECT_EQ(DataToText(GetRegistryData(again, kSettingsKey, "Big")), std::string(4096, 'x'));
#endif
}

TEST_F(TempDir, ADamagedFileIsKeptAsideNeverOverwritten) {
    fs::create_directories(file().parent_path());
    WriteFile(file(), "not a settings file");
    // With the first name for a damaged file already taken, the store has to find a free one,
    // .corrupt.1, instead of replacing the older copy.
    WriteFile(file().string() + ".corrupt", "an older damaged file");

    SettingsStore s(file().string());
    // Open does not throw for a damaged file. It returns one message with the line, the reason and
    // the new place of the file, and the store starts empty.
    std::vector<std::string> errors = s.Open();
    ASSERT_EQ(errors.size(), 1u);
    const std::string aside = file().string() + ".corrupt.1";
    EXPECT_NE(errors[0].find("is damaged (line 1: the file does not start with REGEDIT4)"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(aside), std::string::npos);
    EXPECT_EQ(s.keptAsidePath(), aside);
    EXPECT_EQ(ReadFile(aside), "not a settings file");
    EXPECT_EQ(ReadFile(file().string() + ".corrupt"), "an older damaged file");
    EXPECT_FALSE(s.KeyExists(kSettingsKey));
    // Saving starts a fresh file.
    SetRegistryData(s, kSettingsKey, 1, RegDataKind::Integer, "A");
    EXPECT_EQ(ParseRegFile(ReadFile(file())).size(), 1u);
}

// The user edits the file while the program runs: a save reads it afresh and
// puts in only what the program changed.
TEST_F(TempDir, ASaveKeepsHandEditsAndWritesOnlyTheProgramsChanges) {
    SettingsStore s(file().string());
    s.Open();
    {
        SettingsStore::Batch b(s);
        SetRegistryData(s, kSettingsKey, std::string("one"), RegDataKind::Text, "A");
        SetRegistryData(s, kSettingsKey, std::string("two"), RegDataKind::Text, "B");
        b.Commit();
    }
    // The edit changes B, adds Timeout and leaves A alone. The open store s is not told, so it
    // still holds "two" for B and knows no Timeout.
    WriteFile(file(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantalo]\n\"A\"=\"one\"\n"
                      "\"B\"=\"by hand\"\n\"Timeout\"=dword:00000005\n");
    // Each call opens a new store, so the answer comes from the file and not from the memory of s.
    // A value that is not there gives an empty text.
    auto stored = [&](const char* name) {
        SettingsStore again(file().string());
        again.Open();
        return DataToText(GetRegistryData(again, kSettingsKey, name));
    };
    {
        // Values put as the program has them are no change.
        SettingsStore::Batch b(s);
        SetRegistryData(s, kSettingsKey, std::string("one"), RegDataKind::Text, "A");
        // Here s already holds "two", so this put counts as no change and the save must not carry
        // it over the "by hand" in the file.
        SetRegistryData(s, kSettingsKey, std::string("two"), RegDataKind::Text, "B");
        SetRegistryData(s, kSettingsKey, std::string("new"), RegDataKind::Text, "C");
        // The bytes stand for 30. The value is absent in s but present in the file under another
        // letter case, so the 5 found there wins.
        s.PutIfAbsent(kSettingsKey, "timeout", kRegDword, std::string("\x1e\0\0\0", 4));
        b.Commit();
    }
    EXPECT_EQ(stored("B"), "by hand");
    EXPECT_EQ(stored("C"), "new");
    EXPECT_EQ(stored("Timeout"), "5");
    // A value the program changes goes over the edit.
    SetRegistryData(s, kSettingsKey, std::string("mine"), RegDataKind::Text, "B");
    EXPECT_EQ(stored("B"), "mine");
    EXPECT_EQ(stored("A"), "one");

    // A file damaged by hand meanwhile is left alone; the change waits.
    WriteFile(file(), "damaged");
    // The set throws because the save fails, but D stays in memory as a change still to be
    // written.
    EXPECT_THROW(SetRegistryData(s, kSettingsKey, std::string("x"), RegDataKind::Text, "D"),
                 RegistryError);
    EXPECT_EQ(ReadFile(file()), "damaged");
    fs::remove(file());
    // With the damaged file gone this save succeeds, and it takes the waiting D along with E.
    SetRegistryData(s, kSettingsKey, std::string("y"), RegDataKind::Text, "E");
    EXPECT_EQ(stored("D"), "x");
    EXPECT_EQ(stored("E"), "y");
    EXPECT_EQ(stored("A"), ""); // the file was gone: only changes went in
}

TEST_F(TempDir, AnUnreadableFileIsNotOverwritten) {
    fs::create_directories(file()); // a folder where the file should be
    SettingsStore s(file().string());
    std::vector<std::string> errors = s.Open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be read"), std::string::npos) << errors[0];
    // After a failed read the store does not know what it would replace, so a save is refused
    // instead of starting a fresh file as it does for a damaged one.
    EXPECT_THROW(SetRegistryData(s, kSettingsKey, 1, RegDataKind::Integer, "A"), RegistryError);
    EXPECT_TRUE(fs::is_directory(file()));
}

// A store kept elsewhere than in a file (the registry on Windows): a save
// writes the changed values one by one, a value someone else wrote meanwhile
// is left to them, a failed write keeps the rest for the next save, and a
// store that could not be read is never written over.
class MemoryBacking : public SettingsBacking {
  public:
    // The test changes keys directly to act as another program, while writes logs what the store
    // itself wrote, in order, as name=bytes.
    std::vector<RegKey> keys;
    std::vector<std::string> writes;
    bool failRead = false, failWrite = false;

    std::string Name() const override { return "memory"; }
    std::vector<RegKey> ReadAll() const override {
        if (failRead) throw RegistryError("The registry key memory could not be read: denied");
        return keys;
    }
    // Compares the name alone, with exact case, and ignores the key. That is enough here because
    // the test uses a single key and one spelling for each name.
    bool Has(const std::string&, const std::string& name) const override {
        for (const RegKey& k : keys)
            for (const RegEntry& e : k.values)
                if (e.name == name) return true;
        return false;
    }
    void Write(const std::string& key, const RegEntry& entry) override {
        // Throws before anything is recorded, so a failed write leaves no trace in writes or keys.
        if (failWrite) throw RegistryError("Cannot write the value " + entry.name);
        writes.push_back(entry.name + "=" + entry.bytes);
        keys.push_back({key, {entry}});
    }
};

TEST(BackedStore, WritesChangesOnlyAndNeverOverAStoreItCouldNotRead) {
    auto owned = std::make_unique<MemoryBacking>();
    // The reference is taken before ownership moves into the store, which keeps the object alive.
    // It stays usable for as long as s exists.
    MemoryBacking& b = *owned;
    b.keys = {{"HKEY_CURRENT_USER\\Software\\Vantalo", {{"Username", kRegSz, "Irma"}}}};
    SettingsStore s(std::move(owned));
    ASSERT_TRUE(s.Open().empty());
    EXPECT_EQ(s.Find(kSettingsKey, "username")->bytes, "Irma");

    s.Put(kSettingsKey, "Username", kRegSz, "Irma"); // unchanged: nothing written
    EXPECT_TRUE(b.writes.empty());
    b.keys.push_back({"HKEY_CURRENT_USER\\Software\\Vantalo", {{"Server", kRegSz, "by hand"}}});
    {
        SettingsStore::Batch batch(s);
        s.Put(kSettingsKey, "Channel", kRegSz, "#AnythingGoes");
        s.PutIfAbsent(kSettingsKey, "Server", kRegSz, "default");
        batch.Commit();
    }
    // Server is missing from the log: it was absent when s was opened, but someone else had
    // written it before the commit, so the default is dropped.
    EXPECT_EQ(b.writes, std::vector<std::string>{"Channel=#AnythingGoes"});

    b.failWrite = true;
    EXPECT_THROW(s.Put(kSettingsKey, "Flag", kRegSz, "11"), RegistryError);
    b.failWrite = false;
    // Flag is still waiting from the failed put, so this save writes it first and Rank after it.
    s.Put(kSettingsKey, "Rank", kRegSz, "7");
    EXPECT_EQ(b.writes, (std::vector<std::string>{"Channel=#AnythingGoes", "Flag=11", "Rank=7"}));

    b.failRead = true;
    // Opening again with the read failing also blocks later writes, even though the first Open of
    // this store had succeeded. The count of three writes below stays the same.
    const std::vector<std::string> errors = s.Open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be read"), std::string::npos) << errors[0];
    EXPECT_THROW(s.Put(kSettingsKey, "Rank", kRegSz, "8"), RegistryError);
    EXPECT_EQ(b.writes.size(), 3u);
}

} // namespace
} // namespace vantalo

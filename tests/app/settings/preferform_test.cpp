// The settings dialog with real widgets: OK stores every value in order and
// applies the colours, the title bar stores nothing, buddies, colour boxes,
// the first tab, and sounds that cannot play.
#include "app/settings/color_box.h"
#include "app/platform/wire.h"
#include "app/settings/preferform.h"
#include "core/settings/settings_store.h"
#include "support/qt_print.h"
#include "support/sound_server.h"
#include "support/wave_file.h"
#include "support/test_prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace vantalo {
namespace {

namespace fs = std::filesystem;

// Reads the store's own text back through the parser, so the names come in the order they stand in
// the stored text. All keys are flattened into one list: a value written under a wrong key would
// show up here too.
std::vector<std::string> StoredNames(const SettingsStore& s) {
    std::vector<std::string> out;
    for (const RegKey& k : ParseRegFile(s.Text()))
        for (const RegEntry& e : k.values)
            out.push_back(e.name);
    return out;
}

// Turns a value of either type into text, so a number and a string compare alike. The type is lost
// on the way; tests that care about it ask Find() for it.
std::string Stored(const SettingsStore& s, const char* name) {
    return DataToText(GetRegistryData(s, kSettingsKey, name));
}

// Each test gets its own store, prompts and dialog, with the dialog's two callbacks recorded in
// errors and colorsApplied. Only the sound server is shared by the whole suite.
class Dialog : public ::testing::Test {
  protected:
    // Sounds play on a real (silent) sound server.
    static void SetUpTestSuite() {
        soundServer = std::make_unique<test::SoundServer>();
        // Kept rather than asserted here: the one test that needs real playback asserts it, and
        // the others still run when the server does not start.
        soundServerUp = soundServer->start();
    }
    // Ends the server with the suite. Left to the static pointer, it would live on until the
    // process exits.
    static void TearDownTestSuite() { soundServer.reset(); }
    static inline std::unique_ptr<test::SoundServer> soundServer;
    static inline bool soundServerUp = false;

    void SetUp() override {
        // mkdtemp writes the directory's name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/vantalo-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
        dlg.OnError = [this](const QString& m, const QString&) { errors.append(m); };
        dlg.SetColors = [this] { ++colorsApplied; };
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The dialog's encoding box changes this program-wide setting at once, even without OK.
        // Without the reset, the choice of one test would reach the next.
        SetWireEncoding(kDefaultTextEncoding);
    }

    fs::path dir;
    SettingsStore store;
    TestPrompts prompts;
    // Has to stay below store and prompts: members are built in the order of declaration, and the
    // dialog is handed both. It is also destroyed before them.
    TfrmSettings dlg{store, prompts};
    QStringList errors;
    int colorsApplied = 0;
};

// Edits some widgets, leaves the others alone and presses OK. Untouched values are stored as well,
// so the list of names below is the full set and not only what was edited.
TEST_F(Dialog, OkStoresEveryValueInOrderThenAppliesColours) {
    dlg.show();
    dlg.colText1->setSelected(clRed);
    dlg.cbJoins->setChecked(false);
    dlg.edTimeStamp->setText("hh:nn");
    dlg.edsndMsg->setText(QString::fromUtf8("/snd/caf\u00e9.wav"));
    dlg.cbSendAwayHiLite->setChecked(true);
    // The size box takes free text, and OK stores it without checking that it is a number.
    dlg.edFntSize->setEditText("anything");
    dlg.cbTextEncoding->setCurrentText(QStringLiteral("windows-1251"));
    EXPECT_EQ(WireEncoding(), TextEncoding::Windows1251) << "applies at once";
    prompts.inputAnswers = {"a,b", "c d"};
    dlg.Button9Click();
    dlg.Button9Click();

    // A real click instead of a call to Button1Click(), so the connection from the button to the
    // handler is covered too.
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);

    // The comparison is exact: a missing, extra, doubled or moved value fails it. A new setting
    // needs its name here at the place where the dialog writes it.
    EXPECT_EQ(StoredNames(store),
              (std::vector<std::string>{"colBackground",   "colText1",       "colText2",
                                        "colPrivate",      "colActions",     "colJoins",
                                        "colParts",        "colQuits",       "EnableTimestamps",
                                        "TimeStampFormat", "ShowJoins",      "ShowParts",
                                        "ShowQuits",       "BuddySound",     "HiLiteSound",
                                        "MsgSound",        "HostAwayText",   "JoinAwayText",
                                        "HostGameAnn",     "HostGameAway",   "GetIP",
                                        "JoinGameAway",    "AwayAnnounce",   "ResumeAnnounce",
                                        "SendAwayPriv",    "SendAwayHiLite", "FntSize",
                                        "Buddies",         "Blink",          "Waexe",
                                        "DisableScroll",   "AutoReconnect",  "TextEncoding",
                                        "ChatLogLines",
                                        "ReadAloud",       "Notifications",  "StripCodes"}));
    EXPECT_EQ(store.Find(kSettingsKey, "colText1")->type, kRegDword);
    // Red sits in the low byte of a stored colour, so clRed is 0x0000FF, or 255.
    EXPECT_EQ(Stored(store, "colText1"), "255");
    // colText2 was not edited, so this is the colour the dialog starts with: 7703700 is 0x758C94,
    // with red 148, green 140 and blue 117.
    EXPECT_EQ(Stored(store, "colText2"), "7703700");
    EXPECT_EQ(store.Find(kSettingsKey, "ShowJoins")->type, kRegSz);
    // Switches are stored as strings, "0" for off and "-1" for on. EnableTimestamps below was not
    // touched and is on from the start.
    EXPECT_EQ(Stored(store, "ShowJoins"), "0");
    EXPECT_EQ(Stored(store, "EnableTimestamps"), "-1");
    EXPECT_EQ(Stored(store, "TimeStampFormat"), "hh:nn");
    // Stored texts are UTF-8, whatever the text encoding of the wire.
    EXPECT_EQ(Stored(store, "MsgSound"), "/snd/caf\xC3\xA9.wav");
    EXPECT_EQ(Stored(store, "TextEncoding"), "windows-1251");
    EXPECT_EQ(Stored(store, "SendAwayHiLite"), "-1");
    EXPECT_EQ(Stored(store, "FntSize"), "anything");
    // The list is stored as one comma-separated text. Quotes keep the comma inside "a,b" from
    // splitting that name into two buddies.
    EXPECT_EQ(Stored(store, "Buddies"), "\"a,b\",\"c d\"");
    // One call for the whole OK, not one for each of the eight colours.
    EXPECT_EQ(colorsApplied, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Dialog, ClosingByTheTitleBarStoresNothingButKeepsTheEdits) {
    dlg.show();
    dlg.cbJoins->setChecked(false);
    dlg.colBackground->setSelected(clWhite);
    dlg.close();
    // Asks for the key itself, which is stricter than looking for a single value: closing must not
    // even create it.
    EXPECT_FALSE(store.KeyExists(kSettingsKey));
    EXPECT_EQ(colorsApplied, 0);
    EXPECT_FALSE(dlg.cbJoins->isChecked());
    EXPECT_EQ(dlg.colBackground->selected(), clWhite);
}

TEST_F(Dialog, AFailedSaveKeepsTheDialogOpenWithoutColours) {
    // A directory in the file's place makes reading fail for every user; permission bits would not
    // stop a test run as root.
    fs::create_directories(dir / "Vantalo.reg"); // cannot be read, so never written
    // A store and dialog of its own, because the fixture's store has no path and so no file that
    // could fail.
    SettingsStore broken((dir / "Vantalo.reg").string());
    ASSERT_EQ(broken.Open().size(), 1u);
    TfrmSettings d(broken, prompts);
    int applied = 0;
    d.SetColors = [&] { ++applied; };
    d.OnError = [&](const QString& m, const QString&) { errors.append(m); };
    d.show();
    d.Button1Click();
    // ASSERT, since errors[0] is read next and an empty list has no such element.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("could not be read")) << errors[0].toStdString();
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(Dialog, ValuesTravelBothWaysAndTheFirstTabShowsEachTime) {
    SettingsValues in;
    in.colBackground = 0x00123456; // no named colour: the custom entry
    in.colText1 = clNavy;
    in.ShowQuits = false;
    // A repeated name and an empty one have to survive the trip; the buddies are a plain list, not
    // a set.
    in.Buddies = {"x", "x", ""};
    in.FntSize = "14";
    in.Waexe = "/games/wa.exe";
    in.GetIP = false;
    in.StripCodes = true;
    dlg.setValues(in);
    EXPECT_EQ(dlg.colBackground->currentIndex(), ColorBox::kCustomIndex);
    EXPECT_EQ(dlg.colText1->currentText(), "Navy");
    SettingsValues out;
    // A marker that differs from the value set above, so the check for "14" passes only if
    // getValues() really overwrites the field.
    out.FntSize = "?";
    dlg.getValues(out);
    EXPECT_EQ(out.colBackground, 0x00123456u);
    EXPECT_EQ(out.colText1, clNavy);
    EXPECT_FALSE(out.ShowQuits);
    EXPECT_EQ(out.Buddies, in.Buddies);
    EXPECT_EQ(out.FntSize, "14");
    EXPECT_EQ(out.Waexe, "/games/wa.exe");
    EXPECT_FALSE(out.GetIP);
    EXPECT_TRUE(out.StripCodes);

    // "Read aloud": a choice travels; none made stays none, the box shows
    // the default (nothing, without a screen reader, as here) and says why.
    in.ReadAloud = 2;
    dlg.setValues(in);
    dlg.getValues(out);
    EXPECT_EQ(out.ReadAloud, 2);
    in.ReadAloud = -1;
    dlg.setValues(in);
    dlg.show();
    EXPECT_EQ(dlg.cbReadAloud->currentText(), "Nothing");
    EXPECT_FALSE(dlg.lblReadAloudNote->isHidden());
    EXPECT_EQ(dlg.lblReadAloudNote->text(), "No screen reader is running: nothing is read aloud.");
    // out still holds 2 from the earlier read, so the -1 has to come from this call. The "Nothing"
    // on display must not be taken for a choice, or the default would be stored as if the user had
    // picked it.
    dlg.getValues(out);
    EXPECT_EQ(out.ReadAloud, -1);
    // A key press counts as the user's action and makes a combo box emit activated(), which
    // setCurrentIndex() does not. One step down from "Nothing" is entry 1, and now it is a choice.
    QTest::keyClick(dlg.cbReadAloud, Qt::Key_Down);
    dlg.getValues(out);
    EXPECT_EQ(out.ReadAloud, 1);
    EXPECT_EQ(dlg.ReadAloudChoice(), 1);
    dlg.close();

    dlg.show();
    // Leaves the dialog on another tab before closing it, so that the next show() has something to
    // reset.
    dlg.PageControl1->setCurrentIndex(4);
    dlg.close();
    dlg.show();
    EXPECT_EQ(dlg.PageControl1->currentIndex(), 0);
    EXPECT_EQ(dlg.PageControl1->tabText(0), "Colors");
    EXPECT_EQ(dlg.PageControl1->count(), 6);

    // All six tabs at once: no scroll button, every tab inside the bar.
    QTabBar* bar = dlg.PageControl1->tabBar();
    // QTabBar keeps its scroll buttons as hidden children while all tabs fit, so visibility is
    // checked and not absence. The dialog must be open here: in a hidden one no button is visible
    // and the check would prove nothing.
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    for (int i = 0; i < bar->count(); ++i)
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
}

TEST_F(Dialog, BuddiesAreAddedAsTypedAndDeletedBySelection) {
    // Three answers for four clicks. The third is an empty text that was confirmed and is added as
    // an entry; the fourth click finds no answer left, which counts as cancelled.
    prompts.inputAnswers = {"Worm", "Worm", ""};
    dlg.Button9Click();
    dlg.Button9Click();
    dlg.Button9Click();
    dlg.Button9Click(); // cancelled: nothing
    ASSERT_EQ(prompts.asked.size(), 4);
    EXPECT_EQ(prompts.asked[0].caption, "Add a buddy");
    EXPECT_EQ(prompts.asked[0].text, "Enter the nickname your buddy uses.");
    ASSERT_EQ(dlg.lbBuddies->count(), 3);

    dlg.lbBuddies->clearSelection();
    // Clearing the selection leaves the current item in place, so that is cleared as well.
    dlg.lbBuddies->setCurrentItem(nullptr);
    dlg.Button8Click(); // no selection: nothing
    EXPECT_EQ(dlg.lbBuddies->count(), 3);
    // Row 1 is the second "Worm". Two entries remain and the empty one moves up to row 1; deleting
    // by name would have taken both Worms and left one entry.
    dlg.lbBuddies->setCurrentRow(1);
    dlg.Button8Click();
    EXPECT_EQ(dlg.lbBuddies->count(), 2);
    EXPECT_EQ(dlg.lbBuddies->item(1)->text(), "");
}

TEST_F(Dialog, TheCustomColourComesFromTheColourDialog) {
    ColorBox* box = dlg.colPrivate;
    box->setSelected(clLime);
    QSignalSpy changed(box, &ColorBox::colorChanged);
    prompts.colorAnswers = {QColor(1, 2, 3)};
    box->setCurrentIndex(ColorBox::kCustomIndex);
    // setCurrentIndex() does not emit activated(), so the test emits it as a user's pick would.
    emit box->activated(ColorBox::kCustomIndex);
    // QColor(1, 2, 3) has red 1, green 2 and blue 3. With red in the low byte that gives 0x030201.
    EXPECT_EQ(box->selected(), 0x00030201u);
    EXPECT_EQ(changed.count(), 1);
    // Cancelling the dialog returns to the colour shown before.
    box->setCurrentIndex(4);
    emit box->activated(4);
    box->setCurrentIndex(ColorBox::kCustomIndex);
    // The only colour answer was used up above, so this time the colour dialog is cancelled and
    // the box goes back to entry 4, olive.
    emit box->activated(ColorBox::kCustomIndex);
    EXPECT_EQ(box->currentIndex(), 4);
    EXPECT_EQ(box->selected(), clOlive);
}

TEST_F(Dialog, BrowsingFillsTheFieldsWithThePickedPath) {
    // One answer for each click below, in order; the empty one stands for a cancelled file dialog.
    prompts.fileAnswers = {"/s/buddy.wav", "", "/g/wa.exe"};
    dlg.edsndBuddy->setText("old");
    QTest::mouseClick(dlg.Button5, Qt::LeftButton);
    EXPECT_EQ(dlg.edsndBuddy->text(), "/s/buddy.wav");
    QTest::mouseClick(dlg.Button3, Qt::LeftButton); // cancelled
    EXPECT_EQ(dlg.edsndHiLite->text(), "");
    QTest::mouseClick(dlg.Button11, Qt::LeftButton);
    EXPECT_EQ(dlg.edExe->text(), "/g/wa.exe");
}

// A sound that cannot be opened or played gives one error line and leaves
// "Stop sounds" up until it is used.
TEST_F(Dialog, UnplayableSoundsGiveAnErrorLine) {
    dlg.show();
    // A widget is visible only if its page is too, so the checks on Button10 need the dialog open
    // on this tab.
    dlg.PageControl1->setCurrentIndex(3);
    QTest::mouseClick(dlg.Button2, Qt::LeftButton); // empty field: nothing plays
    EXPECT_TRUE(dlg.Button10->isVisible());
    EXPECT_TRUE(errors.isEmpty());

    dlg.edsndHiLite->setText((dir / "missing.wav").c_str());
    QTest::mouseClick(dlg.Button6, Qt::LeftButton);
    // Checked right after the click: a missing file is reported at once, while the junk file below
    // fails only later and has to be waited for.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("Cannot play the sound file \"")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith("missing.wav\": the file does not exist"));

    const fs::path junk = dir / "junk.wav";
    // The file exists and can be read but has no wave header, so it gets past the check that
    // caught missing.wav.
    std::ofstream(junk, std::ios::binary) << std::string(4096, '\x5a');
    dlg.edsndMsg->setText(junk.c_str());
    QTest::mouseClick(dlg.Button7, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 10000));
    // Time for a second report of the same failure to arrive; there must be just one line for each
    // sound.
    QTest::qWait(300);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains("junk.wav")) << errors[1].toStdString();
    EXPECT_TRUE(dlg.Button10->isVisible());
    QTest::mouseClick(dlg.Button10, Qt::LeftButton);
    EXPECT_FALSE(dlg.Button10->isVisible());
}

// A sound that plays hides "Stop sounds" at its end; a new sound cuts off
// the one playing, whose end is then never reported.
TEST_F(Dialog, ANewSoundCutsOffTheOnePlaying) {
    ASSERT_TRUE(soundServerUp) << soundServer->error().toStdString();
    const fs::path longWav = dir / "long.wav", shortWav = dir / "short.wav";
    test::WriteWav(longWav, 5000);
    test::WriteWav(shortWav, 200);
    dlg.show();
    dlg.PageControl1->setCurrentIndex(3);
    // Set up before the first click, so no finished() signal can be missed.
    QSignalSpy ended(&dlg.mp, &SoundPlayer::finished);
    dlg.edsndBuddy->setText(longWav.c_str());
    dlg.edsndMsg->setText(shortWav.c_str());
    QTest::mouseClick(dlg.Button2, Qt::LeftButton);
    // Without this wait the second click could come while the first sound is still starting, and
    // nothing would be cut off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.mp.isPlaying(); }, 5000));
    QTest::mouseClick(dlg.Button7, Qt::LeftButton);
    EXPECT_TRUE(dlg.Button10->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 4000))
        << errors.join("; ").toStdString();
    // Gives a late finished() from the sound that was cut off the time to show up; the count has
    // to stay at 1.
    QTest::qWait(200);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(dlg.Button10->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace
} // namespace vantalo

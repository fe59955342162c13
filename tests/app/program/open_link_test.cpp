// "vantalo --open-link wa://...": the installed desktop entry hands a game
// link to the program, which starts the game program of the settings and
// ends without logging on.
#include "app/platform/game_launcher.h"
#include "app/platform/scheme_handler.h"
#include "app/platform/settings_locations.h"
#include "app/program/open_link.h"
#include "core/settings/registry_data.h"
#include "core/settings/settings_store.h"
#include "support/qt_print.h"
#include "support/test_prompts.h"
#include "support/wait_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace vantalo {
namespace {

using test::WaitUntil;

// The "&" and "?" mean something to a shell, so the link arrives whole only if it is passed on as
// one argument and not through an unquoted command line.
const QString kLink = QStringLiteral("wa://203.0.113.7:17011?scheme=Pf,Be&gameid=1000");

// Each test gets a fresh folder with its own settings, and stands a recording script in for Wine,
// so that what would have been started can be read from a file.
class OpenLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir().mkpath(dir.filePath("config")));
        // The variable holds for the whole process, and Store finds the settings file through it,
        // so it has to be set before the first Store call.
        setenv("VANTALO_CONFIG_DIR", dir.filePath("config").toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        for (const char* name : {"VANTALO_CONFIG_DIR", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                 "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            unsetenv(name);
    }

    // The store lives only for this call, so it is closed again before the code under test opens
    // the same file. Storing a name again replaces its value, which the table of failures relies
    // on.
    void Store(const char* name, const QString& value) {
        SettingsStore store(SettingsFilePath());
        store.Open();
        store.Put(kSettingsKey, name, kRegSz, value.toStdString());
    }
    // A script that writes its arguments, one a line, to `record`.
    QString RecordingProgram(const QString& name, const QString& record) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        // The script writes to a ".part" file and then renames it, so a test that waits for the
        // record to exist cannot read it half written. The quoted "$@" keeps each argument whole:
        // the arguments "a b" and "c" give the two lines "a b" and "c".
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + record.toLocal8Bit() + ".part\"\nmv \"" +
                record.toLocal8Bit() + ".part\" \"" + record.toLocal8Bit() + "\"\n");
        f.close();
        // A newly created file is not executable, and the script is started as a program.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(OpenLinkTest, TheInstalledDesktopEntryStartsTheGameThroughWine) {
    // Installed into a scratch prefix, registered in scratch desktop folders.
    const QString prefix = dir.filePath("prefix");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variables go into both environments: env is a copy handed to the child processes, while
    // SchemeHandler runs in this process and sees only what setenv changes. The "none" folder is
    // never created, so handlers installed on the machine cannot answer instead.
    const std::pair<const char*, QString> xdg[] = {
        {"XDG_DATA_HOME", prefix + "/share"},
        {"XDG_DATA_DIRS", dir.filePath("none")},
        {"XDG_CONFIG_HOME", dir.filePath("xdg-config")},
        {"XDG_CONFIG_DIRS", dir.filePath("none")},
    };
    for (const auto& [name, value] : xdg) {
        env.insert(name, value);
        setenv(name, value.toLocal8Bit().constData(), 1);
    }
    QProcess install;
    install.setProcessEnvironment(env);
    install.start("cmake", {"--install", VANTALO_BUILD_DIR, "--prefix", prefix});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    // The desktop knows it as the handler of "wa://" links.
    const QString entryPath = prefix + "/share/applications/vantalo-open-link.desktop";
    EXPECT_EQ(SchemeHandler("wa"), "vantalo-open-link.desktop");
    const QString xdgMime = QStandardPaths::findExecutable("xdg-mime");
    // The tool may not be installed; the program's own lookup above is checked either way.
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.setProcessEnvironment(env);
        query.start(xdgMime, {"query", "default", "x-scheme-handler/wa"});
        ASSERT_TRUE(query.waitForFinished(30000));
        EXPECT_EQ(query.readAllStandardOutput().trimmed(), "vantalo-open-link.desktop");
    }

    // The settings: a Windows game program and a Wine that records.
    const QString game = dir.filePath("WA.exe");
    // An empty file is enough, since it is only passed as an argument to the recording script. It
    // must exist, though: a missing game program is refused, as the next test shows.
    QFile(game).open(QIODevice::WriteOnly);
    const QString record = dir.filePath("argv.txt");
    Store("Waexe", game);
    Store("WineCommand", RecordingProgram("fake-wine", record));

    // The entry's Exec line, run as the desktop would with a link.
    QFile entryFile(entryPath);
    ASSERT_TRUE(entryFile.open(QIODevice::ReadOnly));
    QString exec;
    for (const QByteArray& line : entryFile.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            exec = QString::fromUtf8(line.mid(5));
        if (line.startsWith("MimeType="))
            EXPECT_TRUE(line.split('=').value(1).split(';').contains("x-scheme-handler/wa"));
    }
    // The line is split before "%u" is replaced, so the link stays one word whatever it contains.
    QStringList argv = QProcess::splitCommand(exec);
    ASSERT_FALSE(argv.isEmpty()) << exec.toStdString();
    for (QString& word : argv)
        if (word == "%u")
            word = kLink;
    // takeFirst also removes the program's name, leaving just the arguments in argv. A bare name
    // is looked for only in the scratch prefix, so a copy elsewhere on the machine is not run by
    // mistake.
    const QString program = QStandardPaths::findExecutable(argv.takeFirst(), {prefix + "/bin"});
    ASSERT_FALSE(program.isEmpty()) << exec.toStdString();

    env.insert("VANTALO_CONFIG_DIR", dir.filePath("config"));
    // No display is needed for this run.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess vantalo;
    vantalo.setProcessEnvironment(env);
    vantalo.start(program, argv);
    ASSERT_TRUE(vantalo.waitForFinished(60000));
    EXPECT_EQ(vantalo.exitCode(), 0) << vantalo.readAllStandardError().toStdString();

    // The game is a process of its own, so the program may have ended before the script has
    // written its record.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(record); }));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), game + "\n" + kLink + "\n");
}

TEST_F(OpenLinkTest, WhatCannotStartIsShownAndNothingRuns) {
    const QString missing = dir.filePath("games/WA.exe");
    const QString record = dir.filePath("argv.txt");
    const QString wine = RecordingProgram("fake-wine", record);
    struct Case {
        QString link;
        QString waexe;
        QString message;
    };
    const QString head = "Could not start the game: ";
    // WA.exe is not created in this test, so the first two cases also show that the link is judged
    // before the game program's path.
    const Case cases[] = {
        {"http://example.org/x", dir.filePath("WA.exe"),
         "Not a game link: \"http://example.org/x\"."},
        {"wa://1.2.3.4\n--evil", dir.filePath("WA.exe"), "Not a game link: \"wa://1.2.3.4\n--evil\"."},
        // Never handed back to the desktop, whose handler may be this program.
        {kLink, "", head + "no game program is set. Set the game program (WA.exe) in Options > "
                           "Settings... > Games."},
        {kLink, missing, head + "the game program \"" + missing + "\" does not exist. Set its "
                                "path in Options > Settings... > Games."},
    };
    // A working Wine is set for every case, so a missing record at the end means that no case got
    // as far as starting it.
    Store("WineCommand", wine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString() + " " + c.waexe.toStdString());
        Store("Waexe", c.waexe);
        TestPrompts prompts;
        DesktopGameLauncher launcher;
        EXPECT_EQ(OpenLink(c.link, prompts, launcher), 1);
        // ASSERT and not EXPECT, because the next lines read the first entry.
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].kind, "message");
        EXPECT_EQ(prompts.asked[0].text, c.message);
    }
    EXPECT_FALSE(QFile::exists(record));
}

// Tells apart no option at all (nullopt) and an option without its link (an empty string). Unlike
// ParseCommandLine's list, this one begins with the program's name. The last case shows that a
// bare link does not count as the option.
TEST(OpenLinkArgument, FoundWithOrWithoutEqualsSign) {
    struct Case {
        QStringList args;
        std::optional<QString> link;
    };
    const Case cases[] = {
        {{"vantalo"}, std::nullopt},
        {{"vantalo", "--open-link", "wa://x"}, QString("wa://x")},
        {{"vantalo", "--open-link=wa://x"}, QString("wa://x")},
        {{"vantalo", "--open-link"}, QString()},
        {{"vantalo", "wa://x"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenLinkArgument(c.args), c.link) << c.args.join(' ').toStdString();
}

} // namespace
} // namespace vantalo

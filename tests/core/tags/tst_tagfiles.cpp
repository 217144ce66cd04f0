// What saving a tag does to the files around it: which links it follows, and what a save killed
// half-way leaves behind.

#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v1.h"
#include "tags/TID3v2.h"

#include <QtTest>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

constexpr uid_t Nobody = 65534;
// 128 bytes that start with "TAG", the size of an ID3v1 record. It is appended after the audio so
// every song already carries a tag that the ID3v1 rows can load.
const std::string v1Record = "TAG" + std::string(124, 'v') + "\x11";

// Saves the title into the song with the tag class the row names.
bool saveTitle(const QString& tag, const std::string& file, const std::string& title) {
    // Any tag name other than ID3v1 falls through to TID3v2. LoadTag's result is ignored, so the
    // outcome is SaveTag's alone.
    if (tag == QStringLiteral("ID3v1")) {
        TID3v1 v1;
        v1.LoadTag(file);
        v1.SetTitle(title);
        return v1.SaveTag(file);
    }
    TID3v2 v2;
    v2.LoadTag(file);
    v2.SetTitle(title);
    return v2.SaveTag(file);
}

std::string titleOf(const QString& tag, const std::string& file) {
    if (tag == QStringLiteral("ID3v1")) {
        TID3v1 v1;
        v1.LoadTag(file);
        return v1.Title();
    }
    TID3v2 v2;
    v2.LoadTag(file);
    return v2.Title();
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps only the permission, setuid, setgid and sticky bits and drops the file type, so a
    // regular read-only file's 0100444 reads as 0444. A failed stat leaves info zeroed, which
    // gives 0.
    return info.st_mode & 07777;
}

// Adds only the tag column. Each _data function then adds its own columns and rows after it.
void addTagRows() {
    QTest::addColumn<QString>("tag");
}

} // namespace

class TestTagFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void followsOnlyTrustedLinks_data();
    void followsOnlyTrustedLinks();
    void fileBehindALinkKeepsItsMode_data();
    void fileBehindALinkKeepsItsMode();
    void killedSaveLeavesTheSongWhole_data();
    void killedSaveLeavesTheSongWhole();
};

void TestTagFiles::followsOnlyTrustedLinks_data() {
    addTagRows();
    QTest::addColumn<bool>("linkIsTheUsers");
    QTest::addColumn<bool>("folderIsTheUsers");
    QTest::addColumn<bool>("followed");

    for (const QString& tag : {QStringLiteral("ID3v1"), QStringLiteral("ID3v2")}) {
        // Each row name gets the tag as a prefix, for example "ID3v1: the user's own link", so the
        // three names stay distinct across both tags.
        const QByteArray prefix = tag.toLatin1() + ": ";
        QTest::newRow(prefix + "the user's own link") << tag << true << true << true;
        QTest::newRow(prefix + "a link someone else planted in the user's folder")
            << tag << false << true << false;
        QTest::newRow(prefix + "the link of the folder's owner") << tag << false << false << true;
    }
}

void TestTagFiles::followsOnlyTrustedLinks() {
    QFETCH(QString, tag);
    QFETCH(bool, linkIsTheUsers);
    QFETCH(bool, folderIsTheUsers);
    QFETCH(bool, followed);
    // Rows where both the folder and the link belong to the user need no chown, so they still run
    // unprivileged.
    if ((!linkIsTheUsers || !folderIsTheUsers) && ::geteuid() != 0)
        QSKIP("making files of another user needs root");

    TempDir dir;
    const std::string victim = dir.write("home/victim.mp3", audioBytes + v1Record);
    const std::string before = TempDir::read(victim);
    const std::string shared = dir.file("shared");
    fs::create_directories(shared);
    // The folder is made writable by everyone, so another user could place a link in it. The rows
    // decide who owns the folder and who owns the link.
    QVERIFY(::chmod(shared.c_str(), 0777) == 0);
    const std::string song = shared + "/song.mp3";
    fs::create_symlink(victim, song);
    if (!folderIsTheUsers)
        QVERIFY(::chown(shared.c_str(), Nobody, Nobody) == 0);
    if (!linkIsTheUsers)
        QVERIFY(::lchown(song.c_str(), Nobody, Nobody) == 0);

    // Cleared so that the EACCES check sees only what the refused save set.
    errno = 0;
    QCOMPARE(saveTitle(tag, song, "Title"), followed);
    // In every row the link is still a link afterwards: the save neither turns it into a regular
    // file nor removes it.
    QVERIFY(fs::is_symlink(song));
    if (followed) {
        QCOMPARE(titleOf(tag, victim), "Title"s);
    } else {
        QCOMPARE(errno, EACCES);
        // A refused save leaves the file behind the link byte for byte as it was.
        QVERIFY(TempDir::read(victim) == before);
    }
}

void TestTagFiles::fileBehindALinkKeepsItsMode_data() {
    addTagRows();
    QTest::newRow("ID3v1") << QStringLiteral("ID3v1");
    QTest::newRow("ID3v2") << QStringLiteral("ID3v2");
}

void TestTagFiles::fileBehindALinkKeepsItsMode() {
    QFETCH(QString, tag);

    TempDir dir;
    const std::string target = dir.write("music/song.mp3", audioBytes + v1Record);
    QVERIFY(::chmod(target.c_str(), 0444) == 0);
    const std::string link = dir.file("link.mp3");
    fs::create_symlink(target, link);
    // Root writes the read-only file all the same; anyone else is refused by its mode.
    QCOMPARE(saveTitle(tag, link, "Title"), ::geteuid() == 0);
    // The mode stays 0444 whether the save ran as root or was refused.
    QCOMPARE(uint(modeOf(target)), 0444u);
}

void TestTagFiles::killedSaveLeavesTheSongWhole_data() {
    addTagRows();
    QTest::newRow("ID3v1") << QStringLiteral("ID3v1");
    QTest::newRow("ID3v2") << QStringLiteral("ID3v2");
}

// A child saves the title over and over and is killed at a random moment, many times: the song
// must always hold its audio whole and a tag that reads, and the next save cleans up.
void TestTagFiles::killedSaveLeavesTheSongWhole() {
    QFETCH(QString, tag);

    TempDir dir;
    // One MiB of audio followed by the 128-byte record, 1048704 bytes in all.
    const std::string audio = std::string(1 << 20, 'a') + v1Record;
    const std::string file = dir.write("song.mp3", audio);
    QVERIFY(saveTitle(tag, file, "Start"));
    // A fixed seed, so the kill moments repeat from run to run.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        // The child loops forever and never returns into the test; only SIGKILL ends it.
        if (child == 0)
            for (int i = 0;; ++i)
                saveTitle(tag, file, i % 2 ? "Odd" : "Even");
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // After each kill the title must be one of the titles ever saved, never empty or garbled.
        const std::string title = titleOf(tag, file);
        QVERIFY2(title == "Start" || title == "Odd" || title == "Even", title.c_str());
        const std::string content = TempDir::read(file);
        if (tag == QStringLiteral("ID3v1")) {
            // With ID3v1 the file keeps exactly its original length, and the first MiB of audio
            // must be untouched.
            QCOMPARE(content.size(), audio.size());
            QVERIFY(content.compare(0, 1 << 20, audio, 0, 1 << 20) == 0);
        } else {
            TID3v2 v2;
            v2.LoadTag(file);
            // ID3v2 puts its tag in front, so everything after the tag's Size() must equal the
            // original audio, including the trailing record.
            QVERIFY(content.compare(std::size_t(v2.Size()), std::string::npos, audio) == 0);
        }
    }
    QVERIFY(saveTitle(tag, file, "End"));
    QCOMPARE(titleOf(tag, file), "End"s);
    // symlink_status is used so that even a dangling link named with "~" counts as left behind.
    QVERIFY(!fs::exists(fs::symlink_status(file + "~")));
}

QTEST_GUILESS_MAIN(TestTagFiles)
#include "tst_tagfiles.moc"

/*
 * Checks how TID3v2 writes and strips an ID3v2 tag at the front of a file. Each test writes a file
 * into a TempDir, calls SaveTag or RemoveTag on its path, and compares the bytes read back with
 * the expected header, frames and kept audio. The helpers in the unnamed namespace build the
 * expected bytes, and someTag and someTagBytes must describe the same tag. Other helpers inspect
 * the file system without following links. A rewrite is expected to go through a sibling name with
 * a "~" suffix, so nearly every test also checks that no such name is left behind. Failure cases
 * run in a forked child through inChild, so a resource limit or dropped root stays out of the test
 * process.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v2.h"

#include <QtTest>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// Exactly 128 bytes, the size of an ID3v1 record: "TAG", 124 filler bytes and one last byte. Rows
// append it to show that a trailing v1 record is kept as part of the audio.
const std::string v1Record = "TAG" + std::string(124, 'v') + "\x11";
// A v2.3 tag whose declared size 20 spans one TIT2 frame and six zero bytes of padding, so
// everything after it is audio. The s suffix keeps the embedded NUL, where a plain char literal
// would end.
const std::string oldTag = id3v2Header(3, 20) + frame("TIT2", "\0Old"s) + std::string(6, '\0');

// The tag whose encoding someTagBytes spells out; the two must change together or every save
// comparison fails.
TID3v2 someTag() {
    TID3v2 tag;
    tag.SetTitle("Title");
    tag.SetArtist("Artist");
    tag.SetTrack(7);
    tag.SetComment("Comment");
    return tag;
}

std::string someTagBytes() {
    // Frames in the order SaveTag is expected to write them, each text starting with a zero
    // encoding byte; COMM adds a three-letter language and an empty description ended by a NUL.
    // The TRCK text is joined from two literals because "\07" would be read as a single octal
    // escape.
    const std::string frames = frame("TIT2", "\0Title"s) + frame("TPE1", "\0Artist"s) +
                               frame("TRCK", "\0"s + "7") + frame("COMM", "\0eng\0Comment"s);
    return id3v2Header(3, std::uint32_t(frames.size())) + frames;
}

// symlink_status makes a dangling link count as present, so a "~" link left pointing nowhere still
// fails the checks.
bool exists(const std::string& path) {
    return fs::exists(fs::symlink_status(path));
}

// lstat reports the link itself rather than its target; the mask keeps the permission, setuid,
// setgid and sticky bits and drops the file type.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Runs an operation in a child process, where a resource limit or another user id stays.
// Returns the operation's result, or -1 when the child did not end normally.
int inChild(const std::function<bool()>& operation) {
    // In the child, _exit skips atexit handlers and stream flushing, so the child's copy of the
    // test state ends without tearing anything down. The result maps true to 1 and false to 0; any
    // other status, such as 2 from a failed restriction, means the setup itself went wrong.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(operation() ? 1 : 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH.
class TestID3v2Rewrite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveThenRemoveGivesBackOriginal_data();
    void saveThenRemoveGivesBackOriginal();
    void saveReplacesOldTag_data();
    void saveReplacesOldTag();
    void remove_data();
    void remove();
    void keepsPermissionBits_data();
    void keepsPermissionBits();
    void rewritesTheTargetOfALink();
    void replacesStaleTemporaryFileWithoutFollowingIt();
    void failureLeavesOriginal_data();
    void failureLeavesOriginal();
};

void TestID3v2Rewrite::saveThenRemoveGivesBackOriginal_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::newRow("audio") << bytes(audioBytes);
    QTest::newRow("audio with ID3v1 at the end") << bytes(audioBytes + v1Record);
    QTest::newRow("only ten bytes") << bytes(audioBytes.substr(0, 10));
}

void TestID3v2Rewrite::saveThenRemoveGivesBackOriginal() {
    QFETCH(QByteArray, original);

    TempDir dir;
    const std::string file = dir.write("song.mp3", original.toStdString());
    const TID3v2 tag = someTag();
    QVERIFY(tag.SaveTag(file));
    const std::string once = TempDir::read(file);
    // The new tag goes in front of the untouched original.
    QCOMPARE(bytes(once), bytes(someTagBytes()) + original);
    // A second save must replace the tag it wrote, not stack a second one, so the bytes stay as
    // they were after the first save.
    QVERIFY(tag.SaveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(once));
    QVERIFY(tag.RemoveTag(file));
    // Removing the tag gives back the original byte for byte, also for a file only ten bytes long.
    QCOMPARE(bytes(TempDir::read(file)), original);
    QVERIFY(!exists(file + "~"));
}

void TestID3v2Rewrite::saveReplacesOldTag_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("kept");

    // Both old tags, padding included, are dropped and the new tag takes their place. The v2.4 tag
    // holds only four bytes of padding, and the v1 record after its audio survives.
    QTest::newRow("v2.3 with padding") << bytes(oldTag + audioBytes) << bytes(audioBytes);
    QTest::newRow("v2.4") << bytes(id3v2Header(4, 4) + "\0\0\0\0"s + audioBytes + v1Record)
                          << bytes(audioBytes + v1Record);
    // The old header is not a tag the file can hold, so all of it is audio.
    const std::string tooLarge = id3v2Header(3, 5000) + audioBytes;
    QTest::newRow("size past the end") << bytes(tooLarge) << bytes(tooLarge);
}

void TestID3v2Rewrite::saveReplacesOldTag() {
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, kept);

    TempDir dir;
    const std::string file = dir.write("song.mp3", original.toStdString());
    QVERIFY(someTag().SaveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(someTagBytes()) + kept);
}

void TestID3v2Rewrite::remove_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("v2.3") << bytes(oldTag + audioBytes) << true << bytes(audioBytes);
    QTest::newRow("no tag") << bytes(audioBytes) << false << bytes(audioBytes);
    const std::string tooLarge = id3v2Header(3, 5000) + audioBytes;
    // RemoveTag still reports success here, although, as in the save test, the whole file is kept
    // as audio.
    QTest::newRow("size past the end") << bytes(tooLarge) << true << bytes(tooLarge);
    // Removing a tag that fills the whole file leaves an empty file rather than deleting it.
    QTest::newRow("tag is the whole file") << bytes(oldTag) << true << QByteArray();
}

void TestID3v2Rewrite::remove() {
    QFETCH(QByteArray, original);
    QFETCH(bool, result);
    QFETCH(QByteArray, after);

    TempDir dir;
    const std::string file = dir.write("song.mp3", original.toStdString());
    // The result column is false only where the file has no tag; in every row the content must
    // still match after.
    QCOMPARE(TID3v2().RemoveTag(file), result);
    QCOMPARE(bytes(TempDir::read(file)), after);
    QVERIFY(!exists(file + "~"));
}

void TestID3v2Rewrite::keepsPermissionBits_data() {
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("after");

    QTest::newRow("rw-r-----") << 0640u << 0640u;
    // A read-only file is still rewritten, and it comes out with the owner's write bit added: 0444
    // becomes 0644.
    QTest::newRow("read-only becomes writable for the owner") << 0444u << 0644u;
    QTest::newRow("executable") << 0750u << 0750u;
}

void TestID3v2Rewrite::keepsPermissionBits() {
    QFETCH(uint, before);
    QFETCH(uint, after);

    TempDir dir;
    const std::string file = dir.write("song.mp3", audioBytes);
    QVERIFY(::chmod(file.c_str(), before) == 0);
    QVERIFY(someTag().SaveTag(file));
    QCOMPARE(uint(modeOf(file)), after);
}

void TestID3v2Rewrite::rewritesTheTargetOfALink() {
    TempDir dir;
    const std::string target = dir.write("music/song.mp3", audioBytes);
    const std::string link = dir.file("link.mp3");
    fs::create_symlink(target, link);
    QVERIFY(someTag().SaveTag(link));
    // The link itself must survive as a link, with the new bytes in the file it points to.
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(bytes(TempDir::read(target)), bytes(someTagBytes() + audioBytes));
    // No temporary name may be left beside either the link or its target.
    QVERIFY(!exists(link + "~"));
    QVERIFY(!exists(target + "~"));
}

void TestID3v2Rewrite::replacesStaleTemporaryFileWithoutFollowingIt() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audioBytes);
    const std::string victim = dir.write("victim.txt", "keep me");
    // A stale "~" name that is a link to another file: the save must replace the link, not write
    // through it into victim.
    fs::create_symlink(victim, file + "~");
    QVERIFY(someTag().SaveTag(file));
    QCOMPARE(TempDir::read(victim), "keep me"s);
    QVERIFY(!exists(file + "~"));

    // The second half uses a plain leftover file of that name; RemoveTag must still succeed, strip
    // the tag the first save added, and leave no "~" behind.
    dir.write("song.mp3~", "left over from a crash");
    QVERIFY(TID3v2().RemoveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(audioBytes));
    QVERIFY(!exists(file + "~"));
}

void TestID3v2Rewrite::failureLeavesOriginal_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("folder in place of the file") << QStringLiteral("folder");
    QTest::newRow("nine bytes") << QStringLiteral("short");
    QTest::newRow("temporary name taken by a folder") << QStringLiteral("temp folder");
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder");
    QTest::newRow("file-size limit cuts the write") << QStringLiteral("size limit");
}

void TestID3v2Rewrite::failureLeavesOriginal() {
    QFETCH(QString, setup);

    TempDir dir;
    const std::string folder = dir.file("music");
    std::string file = folder + "/song.mp3";
    // A real tag in front of 64 KiB of filler, four times the 16 KiB size limit used below, so a
    // limited write is cut short.
    const std::string original = oldTag + std::string(64 * 1024, 'a');
    fs::create_directories(folder);
    // Each row leaves music/song.mp3 as one of four things: nothing, a folder, nine bytes that end
    // one short of a ten-byte header, or the original. The "temp folder" row also fills the "~"
    // name with a folder that is not empty.
    if (setup == QStringLiteral("folder"))
        fs::create_directories(file);
    else if (setup == QStringLiteral("short"))
        dir.write("music/song.mp3", "ID3\x03\0\0\0\0\0"s);
    else if (setup != QStringLiteral("missing"))
        dir.write("music/song.mp3", original);
    if (setup == QStringLiteral("temp folder"))
        fs::create_directories(file + "~/inside");
    // The bytes to expect afterwards; a missing file or a folder has none.
    const std::string before = fs::is_regular_file(file) ? TempDir::read(file) : std::string();

    // restrict runs in the child before each operation; by default it does nothing.
    std::function<void()> restrict = [] {};
    if (setup == QStringLiteral("read-only folder")) {
        // Root may write anywhere, so the child gives up root for a user that owns nothing here.
        QVERIFY(::chmod(dir.path().c_str(), 0755) == 0);
        // With the folder at 0555 no new file can be made beside song.mp3, while its parent at
        // 0755 still lets the unprivileged child reach it.
        QVERIFY(::chmod(folder.c_str(), 0555) == 0);
        restrict = [] {
            // Only a root run drops privileges. The group goes before the user, because a process
            // that has given up root can no longer change its group. A failure to drop exits with
            // 2.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
        };
    } else if (setup == QStringLiteral("size limit")) {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the
        // child, which would show as -1.
        restrict = [] {
            ::signal(SIGXFSZ, SIG_IGN);
            // Caps every file the child writes at 16 KiB.
            const rlimit limit{16 * 1024, 16 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(2);
        };
    }
    // Wraps an operation so that the restriction and the operation both run in the forked child;
    // capturing by reference is enough, since the parent waits for the child.
    const auto attempt = [&](const std::function<bool()>& operation) {
        return inChild([&] {
            restrict();
            return operation();
        });
    };
    // Both operations must report failure, giving 0. A 1 would mean one claimed success, a 2 a
    // failed restriction, and -1 a crash.
    QCOMPARE(attempt([&] { return someTag().SaveTag(file); }), 0);
    QCOMPARE(attempt([&] { return TID3v2().RemoveTag(file); }), 0);

    // Whatever happened, a regular file keeps its bytes, a missing file is not created, and a
    // folder stays a folder.
    if (fs::is_regular_file(file))
        QCOMPARE(bytes(TempDir::read(file)), bytes(before));
    else
        QVERIFY(setup == QStringLiteral("missing") ? !exists(file) : fs::is_directory(file));
    // The only "~" allowed afterwards is the folder this test put there itself.
    QCOMPARE(exists(file + "~"), setup == QStringLiteral("temp folder"));
}

QTEST_GUILESS_MAIN(TestID3v2Rewrite)
#include "tst_id3v2_rewrite.moc"

/*
 * Checks how TID3v2 rewrites a file on disk when it saves or removes a tag. It checks the exact
 * bytes written and that an older tag is replaced while the audio and any ID3v1 record after it
 * stay. It also covers how permission bits, symbolic links, and the temporary file named after the
 * song with "~" appended are handled. Failures must leave the original bytes and report a specific
 * errno; cases that need a file-size limit or another user id run in a forked child through
 * inChild, whose exit code carries that errno. The TagBytes.h helpers build both the raw tags
 * placed in files and the bytes expected back.
 */
#include "TagBytes.h"
#include "support/TempDir.h"
#include "tags/TID3v2.h"

#include <QtTest>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// 3 + 124 + 1 = 128 bytes, the size of an ID3v1 record.
const std::string v1Record = "TAG" + std::string(124, 'v') + "\x11";
// An ID3v2.3 frame header is 10 bytes, so the declared size 20 is the 14-byte TIT2 frame plus the
// 6 zero bytes of padding after it.
const std::string oldTag = id3v2Header(3, 20) + frame("TIT2", "\0Old"s) + std::string(6, '\0');

// The tag whose saved form someTagBytes spells out byte for byte.
TID3v2 someTag() {
    TID3v2 tag;
    tag.SetTitle("Title");
    tag.SetArtist("Artist");
    tag.SetTrack(7);
    tag.SetComment("Comment");
    return tag;
}

// The exact bytes SaveTag must write for someTag: four ID3v2.3 frames in this order, each text
// preceded by the zero encoding byte, the comment with language "eng" and an empty description.
// The header size equals the frames' length, so no padding is allowed.
std::string someTagBytes() {
    const std::string frames = frame("TIT2", "\0Title"s) + frame("TPE1", "\0Artist"s) +
                               frame("TRCK", "\0"s + "7") + frame("COMM", "\0eng\0Comment"s);
    return id3v2Header(3, std::uint32_t(frames.size())) + frames;
}

// symlink_status does not follow links, so a dangling link or a link left at the "~" name counts
// as present.
bool exists(const std::string& path) {
    return fs::exists(fs::symlink_status(path));
}

// lstat reports the path itself without following a link; 07777 keeps the permission bits together
// with setuid, setgid and sticky.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Runs an operation in a child process, where a resource limit or another user id stays.
// Returns 0 when it succeeded, else the errno it failed with; -1 when the child did not end
// normally.
int inChild(const std::function<bool()>& operation) {
    // The child leaves through _exit, so no exit handlers or Qt cleanup of the parent's state run
    // twice. An errno from 1 to 254 becomes the exit code, while 0 or larger values become 255;
    // for example, a save failing with EACCES comes back as EACCES.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(operation() ? 0 : (errno > 0 && errno < 255 ? errno : 255));
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal, such as SIGXFSZ when it is not ignored, gives -1, which no row
    // expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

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
    void hostileTagsKeepEverything_data();
    void hostileTagsKeepEverything();
};

void TestID3v2Rewrite::saveThenRemoveGivesBackOriginal_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::newRow("audio") << bytes(audioBytes);
    QTest::newRow("audio with ID3v1 at the end") << bytes(audioBytes + v1Record);
    // Ten bytes is short enough to test the smallest input, and the save must still put the tag in
    // front of every byte.
    QTest::newRow("only ten bytes") << bytes(audioBytes.substr(0, 10));
}

void TestID3v2Rewrite::saveThenRemoveGivesBackOriginal() {
    QFETCH(QByteArray, original);

    TempDir dir;
    const std::string file = dir.write("song.mp3", original.toStdString());
    const TID3v2 tag = someTag();
    QVERIFY(tag.SaveTag(file));
    const std::string once = TempDir::read(file);
    // The first save puts exactly someTagBytes before the untouched original.
    QCOMPARE(bytes(once), bytes(someTagBytes()) + original);
    QVERIFY(tag.SaveTag(file));
    // A second save replaces the tag it finds instead of stacking another in front, so the bytes
    // stay the same.
    QCOMPARE(bytes(TempDir::read(file)), bytes(once));
    QVERIFY(tag.RemoveTag(file));
    // Removal gives back the original byte for byte, including an ID3v1 record at the end.
    QCOMPARE(bytes(TempDir::read(file)), original);
    QVERIFY(!exists(file + "~"));
}

void TestID3v2Rewrite::saveReplacesOldTag_data() {
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("v2.3 with padding") << bytes(oldTag + audioBytes) << bytes(audioBytes);
    // A v2.4 tag of four zero bytes is replaced as well, and the audio and ID3v1 record after it
    // are kept.
    QTest::newRow("v2.4") << bytes(id3v2Header(4, 4) + "\0\0\0\0"s + audioBytes + v1Record)
                          << bytes(audioBytes + v1Record);
    // The old header is not a tag the file can hold, so all of it is audio.
    const std::string tooLarge = id3v2Header(3, 5000) + audioBytes;
    // The declared 5000 bytes reach past the end of the file, so the new tag goes in front of
    // everything, the old header included.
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

    // Only a file with no tag gives false, and its bytes stay the same.
    QTest::newRow("v2.3") << bytes(oldTag + audioBytes) << true << bytes(audioBytes);
    QTest::newRow("no tag") << bytes(audioBytes) << false << bytes(audioBytes);
    const std::string tooLarge = id3v2Header(3, 5000) + audioBytes;
    QTest::newRow("size past the end") << bytes(tooLarge) << true << bytes(tooLarge);
    // With nothing after the tag, removing it leaves an empty file.
    QTest::newRow("tag is the whole file") << bytes(oldTag) << true << QByteArray();
}

void TestID3v2Rewrite::remove() {
    QFETCH(QByteArray, original);
    QFETCH(bool, result);
    QFETCH(QByteArray, after);

    TempDir dir;
    const std::string file = dir.write("song.mp3", original.toStdString());
    // Clearing errno first keeps a value left by earlier calls from satisfying the ENODATA check.
    errno = 0;
    QCOMPARE(TID3v2().RemoveTag(file), result);
    if (!result)
        QCOMPARE(errno, ENODATA); // nothing to remove, as the tag editor needs to know
    QCOMPARE(bytes(TempDir::read(file)), after);
    QVERIFY(!exists(file + "~"));
}

void TestID3v2Rewrite::keepsPermissionBits_data() {
    QTest::addColumn<uint>("before");
    QTest::addColumn<uint>("after");

    QTest::newRow("rw-r-----") << 0640u << 0640u;
    // The owner's write bit is added to 0444, giving 0644, and all other bits are kept.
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
    // The link points to a file in another folder, so the save has to rewrite the target where it
    // lives.
    fs::create_symlink(target, link);
    QVERIFY(someTag().SaveTag(link));
    // The link itself must still be a link after the save, not a regular file in its place.
    QVERIFY(fs::is_symlink(link));
    QCOMPARE(bytes(TempDir::read(target)), bytes(someTagBytes() + audioBytes));
    QVERIFY(!exists(link + "~"));
    QVERIFY(!exists(target + "~"));
}

void TestID3v2Rewrite::replacesStaleTemporaryFileWithoutFollowingIt() {
    TempDir dir;
    const std::string file = dir.write("song.mp3", audioBytes);
    const std::string victim = dir.write("victim.txt", "keep me");
    // A "~" link that is left over points at an unrelated file; the save must replace the link,
    // not write through it.
    fs::create_symlink(victim, file + "~");
    QVERIFY(someTag().SaveTag(file));
    QCOMPARE(TempDir::read(victim), "keep me"s);
    QVERIFY(!exists(file + "~"));

    // A regular leftover at the temporary name must also be replaced by RemoveTag.
    dir.write("song.mp3~", "left over from a crash");
    QVERIFY(TID3v2().RemoveTag(file));
    QCOMPARE(bytes(TempDir::read(file)), bytes(audioBytes));
    QVERIFY(!exists(file + "~"));

    // Even with no tag to remove, the song's leftover goes.
    dir.write("song.mp3~", "left over from a crash");
    // The tag was already removed, so this call returns false, yet it still deletes the leftover.
    QVERIFY(!TID3v2().RemoveTag(file));
    QVERIFY(!exists(file + "~"));

    // Someone else's file of that name is no leftover of the user's.
    if (::geteuid() == 0) {
        const std::string foreign = dir.write("song.mp3~", "not ours");
        QVERIFY(::lchown(foreign.c_str(), 65534, 65534) == 0);
        errno = 0;
        QVERIFY(!someTag().SaveTag(file));
        // A temporary name owned by another user makes the save fail with EEXIST and leaves that
        // file as it was.
        QCOMPARE(errno, EEXIST);
        QCOMPARE(TempDir::read(foreign), "not ours"s);
    }
}

void TestID3v2Rewrite::failureLeavesOriginal_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("error");
    QTest::newRow("missing file") << QStringLiteral("missing") << ENOENT;
    QTest::newRow("folder in place of the file") << QStringLiteral("folder") << EISDIR;
    QTest::newRow("nine bytes") << QStringLiteral("short") << EINVAL;
    QTest::newRow("temporary name taken by a folder") << QStringLiteral("temp folder") << EEXIST;
    QTest::newRow("temporary name held by a save under way")
        << QStringLiteral("temp locked") << EBUSY;
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder") << EACCES;
    QTest::newRow("file-size limit cuts the write") << QStringLiteral("size limit") << EFBIG;
}

void TestID3v2Rewrite::failureLeavesOriginal() {
    QFETCH(QString, setup);
    QFETCH(int, error);

    TempDir dir;
    const std::string folder = dir.file("music");
    std::string file = folder + "/song.mp3";
    // 64 KiB of audio after the old tag is larger than the 16 KiB file-size limit below, so the
    // rewrite in that row must be cut short.
    const std::string original = oldTag + std::string(64 * 1024, 'a');
    fs::create_directories(folder);
    if (setup == QStringLiteral("folder"))
        fs::create_directories(file);
    else if (setup == QStringLiteral("short"))
        dir.write("music/song.mp3", "ID3\x03\0\0\0\0\0"s);
    else if (setup != QStringLiteral("missing"))
        dir.write("music/song.mp3", original);
    // A non-empty folder at the temporary name cannot be cleared as a leftover, so both operations
    // must fail with EEXIST.
    if (setup == QStringLiteral("temp folder"))
        fs::create_directories(file + "~/inside");
    // Another save holds its temporary file locked while it writes it.
    const int held = setup == QStringLiteral("temp locked")
                         ? ::open(dir.write("music/song.mp3~", "half").c_str(), O_RDONLY)
                         : -1;
    // The lock is taken in this process before forking, so TID3v2 in the child must find the
    // temporary file locked and fail with EBUSY.
    if (held >= 0)
        QVERIFY(::flock(held, LOCK_EX) == 0);
    // Missing files and folders have no bytes to compare, so the after-check uses their kind
    // instead.
    const std::string before = fs::is_regular_file(file) ? TempDir::read(file) : std::string();

    // restrict runs only inside the child, so the limit or the change of user never reaches the
    // test process.
    std::function<void()> restrict = [] {};
    if (setup == QStringLiteral("read-only folder")) {
        // Root may write anywhere, so the child gives up root for a user that owns nothing here.
        QVERIFY(::chmod(dir.path().c_str(), 0755) == 0);
        QVERIFY(::chmod(folder.c_str(), 0555) == 0);
        restrict = [] {
            // If dropping root fails, exit code 2 does not match the EACCES this row expects, so
            // the row fails instead of passing as root.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
        };
    } else if (setup == QStringLiteral("size limit")) {
        restrict = [] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16 * 1024, 16 * 1024};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(2);
        };
    }
    // Each operation gets a fresh child with the same restriction, so a failed save cannot change
    // the conditions for the removal.
    const auto attempt = [&](const std::function<bool()>& operation) {
        return inChild([&] {
            restrict();
            return operation();
        });
    };
    // Save and remove must fail with the same errno for each setup.
    QCOMPARE(attempt([&] { return someTag().SaveTag(file); }), error);
    QCOMPARE(attempt([&] { return TID3v2().RemoveTag(file); }), error);
    // The lock is released only after both attempts have met it.
    if (held >= 0)
        ::close(held);

    // A regular file must keep its bytes, a missing file must stay missing, and a folder must stay
    // a folder.
    if (fs::is_regular_file(file))
        QCOMPARE(bytes(TempDir::read(file)), bytes(before));
    else
        QVERIFY(setup == QStringLiteral("missing") ? !exists(file) : fs::is_directory(file));
    // A "~" entry may remain only where it was never the song's own leftover, the folder or the
    // locked file; every other row must leave none behind.
    QCOMPARE(exists(file + "~"),
             setup == QStringLiteral("temp folder") || setup == QStringLiteral("temp locked"));
}

// Tags that push the reader to its limits: saving keeps every byte of them that is not the title
// and every byte of the audio.
void TestID3v2Rewrite::hostileTagsKeepEverything_data() {
    // The raw frames that follow a v2.3 header whose size covers exactly them.
    QTest::addColumn<QByteArray>("frames");

    std::string tiny;
    // Each PRIV frame has the owner "o", its terminating zero and one data byte, the low byte of
    // i.
    for (int i = 0; i < 10000; ++i)
        tiny += frame("PRIV", std::string("o").append(1, '\0').append(1, char(i)));
    QTest::newRow("10,000 tiny frames") << bytes(tiny);
    // 100 << 20 gives 104,857,600 bytes of picture data after the picture's fields.
    QTest::newRow("100 MB picture")
        << bytes(frame("APIC", "\0image/png\0\x03\0"s + std::string(100 << 20, '\x89')));
    // The frame claims 5000 bytes, but the tag ends after its 6 bytes ("o", zero, "data").
    QTest::newRow("frame running past the tag")
        << bytes("PRIV"s + bigEndian(5000, 8) + "\0\0"s + "o\0data"s);
}

void TestID3v2Rewrite::hostileTagsKeepEverything() {
    QFETCH(QByteArray, frames);

    TempDir dir;
    // No padding follows the frames, so the loaded tag holds nothing beyond them.
    const std::string tag = id3v2Header(3, std::uint32_t(frames.size())) + frames.toStdString();
    const std::string file = dir.write("song.mp3", tag + audioBytes + v1Record);
    TID3v2 edited;
    QVERIFY(edited.LoadTag(file));
    // Only the title changes, so every other frame byte of the old tag must reappear after the new
    // TIT2.
    edited.SetTitle("Title");
    QVERIFY(edited.SaveTag(file));

    const std::string title = frame("TIT2", "\0Title"s);
    // The frame past the tag keeps what there was of it, now with its true size.
    const std::string kept = QByteArray(QTest::currentDataTag()) == "frame running past the tag"
                                 ? "PRIV"s + bigEndian(6, 8) + "\0\0"s + "o\0data"s
                                 : frames.toStdString();
    const std::string saved = TempDir::read(file);
    // 10 header bytes, the title frame, the kept frames, then the audio and ID3v1 record, with no
    // padding in between.
    QCOMPARE(saved.size(), 10 + title.size() + kept.size() + audioBytes.size() + v1Record.size());
    // The title frame comes first, directly after the 10-byte header.
    QVERIFY(saved.compare(10, title.size(), title) == 0);
    // The kept frames follow in their original order, unchanged except for the size of the cut
    // frame.
    QVERIFY(saved.compare(10 + title.size(), kept.size(), kept) == 0);
    // The audio and the ID3v1 record close the file exactly as they were written.
    QVERIFY(saved.compare(10 + title.size() + kept.size(), std::string::npos,
                          audioBytes + v1Record) == 0);
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestID3v2Rewrite)
#include "tst_id3v2_rewrite.moc"

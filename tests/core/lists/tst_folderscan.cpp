/*
 * Tests ScanFolder, which appends to a list the paths of matching regular files under a folder and
 * returns how many names it left out for holding a line break. The helpers build the expected
 * lists: sorted where only the set of paths matters, inListingOrder where the scan must follow the
 * order readdir gives, prefixed to turn names into full paths, and scanAsUser to repeat the scan
 * under an unprivileged uid in a forked child that sends its paths back through a pipe. Each slot
 * builds a tree in a TempDir and compares the scan with such a list, covering order, masks, links,
 * permissions, odd names and pseudo file systems.
 */
#include "lists/FolderScan.h"
#include "support/TempDir.h"

#include <QTest>
#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Lines = std::vector<std::string>;
// Lets a vector of strings be a QTest data column and be fetched with QFETCH in the data-driven
// slots.
Q_DECLARE_METATYPE(Lines)

namespace fs = std::filesystem;

namespace {

// Starts from an empty list so the result holds only this call's paths; the default mask matches
// any case of the extension, as the masks rows show.
Lines scan(const std::string& folder, std::string_view mask = "*.Mp3") {
    Lines list;
    ScanFolder(list, folder, mask);
    return list;
}

// Takes its argument by value so the caller's list keeps the scan order; used wherever the walk
// order is not under test.
Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The names in the order in which the file system lists the folder.
Lines inListingOrder(const std::string& folder, Lines names) {
    // The listing also holds "." and "..", which do no harm because only the positions of the
    // given names are looked up.
    Lines listing;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* entry = readdir(dir))
        listing.emplace_back(entry->d_name);
    closedir(dir);
    // A name missing from the listing gets listing.size() as its position and so sorts after every
    // listed name.
    const auto position = [&](const std::string& name) {
        return std::find(listing.begin(), listing.end(), name) - listing.begin();
    };
    // The scan keeps a folder's listing order, which differs between file systems, so the expected
    // order is derived the same way: if readdir gives b.MP3 before a.mp3, the result is {b.MP3,
    // a.mp3}.
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return position(a) < position(b);
    });
    return names;
}

// Joins with a single "/" exactly as the scan builds its paths, so folder "/t" and name "a.mp3"
// give "/t/a.mp3".
Lines prefixed(const std::string& folder, const Lines& names) {
    Lines paths;
    for (const std::string& name : names)
        paths.push_back(folder + "/" + name);
    return paths;
}

// Scans as an ordinary user, for whom permissions hold even when the tests run as root.
Lines scanAsUser(const std::string& folder) {
    // Without root the permissions already apply to this process, so no child is needed.
    if (geteuid() != 0)
        return scan(folder);
    int channel[2];
    if (pipe(channel) != 0)
        return {"no pipe"};
    // The uid change happens in a child so that the test process keeps its rights; newline is a
    // usable separator because the scan never reports a path holding a line break.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group must be dropped first, since after setuid a non-root process can no longer
        // change its gid; if either call fails the child writes nothing and the parent gets an
        // empty list, which fails the comparison.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        std::string out;
        for (const std::string& path : scan(folder))
            out += path + '\n';
        [[maybe_unused]] const ssize_t written = write(channel[1], out.data(), out.size());
        _exit(0);
    }
    // Closing the parent's copy of the write end is what lets read return 0 once the child has
    // exited.
    close(channel[1]);
    std::string out;
    char buffer[4096];
    // Reads until end of file or an error, since one read may return only part of what the child
    // wrote.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    Lines paths;
    // Every path is followed by a newline, so splitting at each one leaves no trailing fragment.
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
         start = end + 1)
        paths.push_back(out.substr(start, end - start));
    return paths;
}

} // namespace

class FolderScanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ownFilesFirstThenSubfolders();
    void subfoldersDepthFirst();
    void masks_data();
    void masks();
    void hiddenAndSongNamedFolders();
    void trailingSeparator_data();
    void trailingSeparator();
    void nothingFound();
    void linksAndLoops();
    void unreadableFolderIsSkipped();
    void namesNotInUtf8();
    void onlyRegularFiles();
    void deepTree();
    void pseudoFileSystemsAreNotEntered();
    void folderPickedThroughProcIsWalkedUnderItsRealPath();
    void namesWithLineBreaksAreLeftOut();
};

// A folder's own matching files come before anything in its subfolders, whatever the listing
// order; c.txt fails the mask while b.MP3 passes it despite its case.
void FolderScanTest::ownFilesFirstThenSubfolders() {
    const TempDir dir;
    dir.write("x/d.mp3", "d");
    dir.write("a.mp3", "a");
    dir.write("c.txt", "c");
    dir.write("b.MP3", "b");
    Lines expected = prefixed(dir.path(), inListingOrder(dir.path(), {"a.mp3", "b.MP3"}));
    expected.push_back(dir.file("x/d.mp3"));
    QCOMPARE(scan(dir.path()), expected);
}

// The whole subtree of p is finished before q starts, and inside p its own p1.mp3 precedes
// pp/p2.mp3; only the order of p and q depends on the listing.
void FolderScanTest::subfoldersDepthFirst() {
    const TempDir dir;
    dir.write("p/pp/p2.mp3", "");
    dir.write("q/q1.mp3", "");
    dir.write("p/p1.mp3", "");
    dir.write("r.mp3", "");
    Lines expected{dir.file("r.mp3")};
    for (const std::string& folder : inListingOrder(dir.path(), {"p", "q"})) {
        const Lines subtree = folder == "p" ? Lines{"p/p1.mp3", "p/pp/p2.mp3"} : Lines{"q/q1.mp3"};
        for (const std::string& name : subtree)
            expected.push_back(dir.file(name));
    }
    QCOMPARE(scan(dir.path()), expected);
}

// The same twelve names are matched against each mask; "*.Mp3" takes .mp3 and a literal star in
// x*y.mp3 but not mp3, a.mp33 or ab.mp3x, and "*" also takes names starting with a dot.
void FolderScanTest::masks_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<Lines>("found");

    QTest::newRow("mp3, any case")
        << QStringLiteral("*.Mp3") << Lines{".mp3", "A.MP3", "b.mp3", "c.mP3", "x*y.mp3"};
    QTest::newRow("wav") << QStringLiteral("*.Wav") << Lines{"s.WAV", "t.wav"};
    QTest::newRow("everything") << QStringLiteral("*")
                                << sorted({".mp3", "A.MP3", "b.mp3", "c.mP3", "x*y.mp3", "mp3",
                                           "a.mp", "a.mp33", "a.mp3.txt", "s.WAV", "t.wav",
                                           "ab.mp3x"});
    // In "a*b*.mp3" each star may match nothing, so ab.mp3 and aXbY.mp3 match while ba.mp3 and
    // ab.mp3x do not.
    QTest::newRow("stars inside") << QStringLiteral("a*b*.mp3") << Lines{"ab.mp3", "aXbY.mp3"};
}

void FolderScanTest::masks() {
    QFETCH(QString, mask);
    QFETCH(Lines, found);
    const TempDir dir;
    for (const char* name : {".mp3", "A.MP3", "b.mp3", "c.mP3", "x*y.mp3", "mp3", "a.mp", "a.mp33",
                             "a.mp3.txt", "s.WAV", "t.wav", "ab.mp3x"})
        dir.write(name, "");
    // The extra files are created only for this row so that the other rows' expected lists stay as
    // written.
    if (mask == QStringLiteral("a*b*.mp3")) {
        dir.write("ab.mp3", "");
        dir.write("aXbY.mp3", "");
        dir.write("ba.mp3", "");
    }
    // Both sides are sorted because this test checks which names match, not the walk order.
    QCOMPARE(sorted(scan(dir.path(), mask.toStdString())), prefixed(dir.path(), sorted(found)));
}

// A hidden folder is not entered, yet a hidden file is reported; a folder whose name fits the mask
// is walked but not reported itself, and dots in a folder name change nothing.
void FolderScanTest::hiddenAndSongNamedFolders() {
    const TempDir dir;
    dir.write(".cache/x.mp3", "");
    dir.write(".hidden.mp3", "");
    dir.write("Best.mp3/in.mp3", "");
    dir.write("dir.with.dots/y.mp3", "");
    QCOMPARE(sorted(scan(dir.path())),
             prefixed(dir.path(), {".hidden.mp3", "Best.mp3/in.mp3", "dir.with.dots/y.mp3"}));
}

void FolderScanTest::trailingSeparator_data() {
    QTest::addColumn<QString>("suffix");
    QTest::newRow("without") << QString();
    QTest::newRow("with") << QStringLiteral("/");
}

// With or without a trailing slash on the folder, the reported path has no doubled separator.
void FolderScanTest::trailingSeparator() {
    QFETCH(QString, suffix);
    const TempDir dir;
    dir.write("s/a.mp3", "");
    QCOMPARE(scan(dir.path() + suffix.toStdString()), Lines{dir.file("s/a.mp3")});
}

// An empty path, a missing folder, an empty folder and a folder with no match each leave the list
// as it was, which also shows that ScanFolder appends instead of clearing.
void FolderScanTest::nothingFound() {
    const TempDir dir;
    dir.write("songs/a.txt", "");
    fs::create_directory(dir.file("empty"));
    for (const std::string& folder :
         {std::string(), dir.file("missing"), dir.file("empty"), dir.file("songs")}) {
        Lines list{"kept"};
        ScanFolder(list, folder, "*.Mp3");
        QCOMPARE(list, Lines{"kept"});
    }
}

// A file link is reported under its own name, a dangling link is left out, the link back to root
// is not walked again, and a link leading outside root is followed.
void FolderScanTest::linksAndLoops() {
    const TempDir dir;
    const std::string root = dir.file("root");
    dir.write("root/a.mp3", "");
    dir.write("root/sub/s.mp3", "");
    dir.write("outside/o.mp3", "");
    fs::create_directory_symlink(root, dir.file("root/sub/loop"));
    fs::create_directory_symlink(dir.file("root/sub"), dir.file("root/alias"));
    fs::create_directory_symlink(dir.file("outside"), dir.file("root/out"));
    fs::create_symlink(dir.file("outside/o.mp3"), dir.file("root/l.mp3"));
    fs::create_symlink(dir.file("nowhere"), dir.file("root/dead.mp3"));

    // The real folder sub is entered once, under whichever of its two names is listed first.
    Lines found = scan(root);
    // Which name sub gets depends on listing order, so its one path is checked for either name and
    // then removed before the rest is compared.
    const auto sub = std::find_if(found.begin(), found.end(),
                                  [](const std::string& path) { return path.ends_with("/s.mp3"); });
    QVERIFY(sub != found.end());
    QVERIFY(*sub == root + "/sub/s.mp3" || *sub == root + "/alias/s.mp3");
    found.erase(sub);
    QCOMPARE(sorted(found), prefixed(root, {"a.mp3", "l.mp3", "out/o.mp3"}));
}

void FolderScanTest::unreadableFolderIsSkipped() {
    const TempDir dir;
    // Others must be able to read and enter the top folder, or uid 65534 could not scan it at all.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read |
                                    fs::perms::others_exec | fs::perms::group_read |
                                    fs::perms::group_exec);
    dir.write("a.mp3", "");
    dir.write("locked/b.mp3", "");
    dir.write("open/c.mp3", "");
    // With no permissions on locked its b.mp3 cannot be listed; the scan goes on with the other
    // folders instead of stopping.
    fs::permissions(dir.file("locked"), fs::perms::none);
    QCOMPARE(sorted(scanAsUser(dir.path())), prefixed(dir.path(), {"a.mp3", "open/c.mp3"}));
}

// Bytes that are not valid UTF-8, in file and folder names alike, come back unchanged.
void FolderScanTest::namesNotInUtf8() {
    const TempDir dir;
    dir.write("\xE9t\xE9.mp3", "");
    dir.write("\xFF/x.mp3", "");
    QCOMPARE(scan(dir.path()), prefixed(dir.path(), {"\xE9t\xE9.mp3", "\xFF/x.mp3"}));
}

void FolderScanTest::onlyRegularFiles() {
    // Opening a pipe for its tag would wait forever.
    const TempDir dir;
    // mkfifo returns 0 on success, so a failure stops the test before the scan runs.
    QCOMPARE(mkfifo(dir.file("pipe.mp3").c_str(), 0644), 0);
    dir.write("song.mp3", "");
    QCOMPARE(scan(dir.path()), Lines{dir.file("song.mp3")});
}

// Each level adds "d/" and one s.mp3, so level 300 sits 600 bytes below the top; since own files
// precede subfolders, the expected order is the order of creation.
void FolderScanTest::deepTree() {
    const TempDir dir;
    std::string folder;
    Lines expected;
    for (int level = 0; level < 300; ++level) {
        folder += "d/";
        expected.push_back(dir.write(folder + "s.mp3", ""));
    }
    QCOMPARE(scan(dir.path()), expected);
}

void FolderScanTest::pseudoFileSystemsAreNotEntered() {
    const TempDir dir;
    dir.write("music/a.mp3", "");
    int link = 0;
    // Links to the roots of /proc and /sys and to folders inside them are all created, and with
    // the "*" mask nothing reached through them may appear.
    for (const char* target : {"/proc", "/proc/self", "/sys", "/sys/kernel"})
        fs::create_directory_symlink(target, dir.file("link" + std::to_string(++link)));
    QCOMPARE(scan(dir.path(), "*"), Lines{dir.file("music/a.mp3")});
}

// The same folder reached through /proc/self/cwd: the path kept is the real one, which does not
// break when the process ends.
void FolderScanTest::folderPickedThroughProcIsWalkedUnderItsRealPath() {
    const TempDir dir;
    dir.write("music/a.mp3", "");
    const fs::path before = fs::current_path();
    // Changes the working directory so that /proc/self/cwd points at music.
    fs::current_path(dir.file("music"));
    const Lines found = scan("/proc/self/cwd");
    // Restored before the comparison because a failing QCOMPARE returns at once and would leave
    // the working directory changed.
    fs::current_path(before);
    // canonical resolves any link in the temporary folder's path as well, so both sides use the
    // real path.
    QCOMPARE(found, Lines{fs::canonical(dir.file("music/a.mp3")).string()});
}

// A list file holds one line per text line: such a path would come back as broken lines.
void FolderScanTest::namesWithLineBreaksAreLeftOut() {
    const TempDir dir;
    for (const char* name :
         {"a\nb.mp3", "c\rd.mp3", "e\r\n.mp3", "x\ny/in.mp3", "ok.mp3", "other\n.txt"})
        dir.write(name, "");
    Lines list;
    QCOMPARE(ScanFolder(list, dir.path(), "*.Mp3"), std::size_t(4));
    QCOMPARE(list, Lines{dir.file("ok.mp3")});
}

// The tests need no QApplication, so the main function that creates none is enough.
QTEST_APPLESS_MAIN(FolderScanTest)
#include "tst_folderscan.moc"

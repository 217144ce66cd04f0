#include "lists/FolderLoad.h"
#include "lists/FolderScan.h"
#include "lists/ListLine.h"
#include "support/AudioFiles.h"
#include "support/TempDir.h"
#include "tags/TID3v1.h"

#include <QTest>
#include <algorithm>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Lines = std::vector<std::string>;

namespace fs = std::filesystem;

namespace {

// What the load does one file after the other: the walk, then each file's line.
Lines oneByOne(const std::string& folder) {
    Lines lines;
    ScanFolder(lines, folder, "*.Mp3");
    TID3v1 tag;
    for (std::string& entry : lines)
        entry = MakeListLine(entry, tag);
    return lines;
}

Lines loaded(const std::string& folder) {
    FolderLoad load(folder, "*.Mp3");
    auto lines = load.run();
    return lines ? *lines : Lines{"cancelled"};
}

// Real songs with and without tags, copied all over a nested tree, with the odd things a music
// folder holds: short and unreadable files, links to files and folders, a dangling link, a
// folder larger than one batch of work.
void makeTree(const TempDir& dir) {
    const TempDir songs;
    const std::string kinds[] = {
        AudioFiles::mp3(songs, "a.mp3", "Artist", "Title"),
        AudioFiles::mp3(songs, "h.mp3", "El\xF5\x61\x64\xF3", "\xC1rv\xEDzt\xFBr\xF5"),
        AudioFiles::mp3(songs, "t.mp3", "", "Title only"),
        AudioFiles::mp3(songs, "n.mp3"),
    };
    std::string folder = "deep";
    for (int level = 0; level < 12; ++level) {
        folder.append("/").append(std::to_string(level));
        for (int i = 0; i < 5; ++i) {
            const std::string name = folder + "/" + std::to_string(i) + ".mp3";
            fs::create_directories(dir.file(folder));
            fs::copy_file(kinds[(level + i) % 4], dir.file(name));
        }
    }
    fs::create_directory(dir.file("big"));
    for (int i = 0; i < 300; ++i)
        fs::copy_file(kinds[i % 4], dir.file("big/" + std::to_string(i) + " song.Mp3"));
    dir.write("short.mp3", "TAG");
    dir.write("locked.mp3", TempDir::read(kinds[0]));
    fs::permissions(dir.file("locked.mp3"), fs::perms::none);
    fs::create_symlink(dir.file("deep/0/1.mp3"), dir.file("link.mp3"));
    fs::create_symlink(dir.file("nowhere.mp3"), dir.file("dead.mp3"));
    fs::create_directory_symlink(dir.path(), dir.file("deep/loop"));
    fs::create_directory_symlink(dir.file("deep/0/1"), dir.file("alias"));
}

// Whether the load gives the lines made one by one, and the locked file its name as label, as an
// ordinary user, for whom permissions hold even when the tests run as root.
bool sameAsUser(const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        const Lines lines = loaded(folder);
        const bool locked = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return LineLabel(line) == "locked.mp3";
        });
        _exit(lines == oneByOne(folder) && locked ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class FolderLoadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameLinesAsOneByOne();
    void filesVanishingDuringTheLoad();
    void progressAndCancel();
};

void FolderLoadTest::sameLinesAsOneByOne() {
    const TempDir dir;
    makeTree(dir);
    const Lines expected = oneByOne(dir.path());
    QCOMPARE(expected.size(), std::size_t(12 * 5 + 300 + 3));
    for (int round = 0; round < 5; ++round)
        QCOMPARE(loaded(dir.path()), expected);
    if (geteuid() == 0) {
        fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
        QVERIFY(sameAsUser(dir.path()));
    }
}

// A file gone before its tag is read gets its name as label; a file gone before the walk lists
// it is simply not there. Whatever the timing, the rest keeps the order of the walk.
void FolderLoadTest::filesVanishingDuringTheLoad() {
    const TempDir dir;
    const TempDir songs;
    const std::string song = TempDir::read(AudioFiles::mp3(songs, "s.mp3", "Artist", "Title"));
    for (int i = 0; i < 2000; ++i)
        dir.write(std::to_string(i % 40) + "/" + std::to_string(i) + ".mp3", song);
    const Lines before = oneByOne(dir.path());
    std::jthread remover([&] {
        for (std::size_t i = before.size(); i-- > 0;)
            if (i % 2)
                fs::remove(LinePath(before[i]));
    });
    const Lines lines = loaded(dir.path());
    remover.join();
    TID3v1 tag;
    auto from = before.begin();
    for (const std::string& line : lines) {
        from = std::find_if(from, before.end(), [&](const std::string& old) {
            return LinePath(old) == LinePath(line);
        });
        QVERIFY2(from != before.end(), line.c_str());
        QVERIFY(line == *from || line == MakeListLine(LinePath(line), tag));
        ++from;
    }
}

void FolderLoadTest::progressAndCancel() {
    const TempDir dir;
    for (int i = 0; i < 150; ++i)
        dir.write("f/" + std::to_string(i) + ".mp3", "");
    dir.write("line\nbreak.mp3", "");
    dir.write("carriage\rreturn/in folder.mp3", "");
    FolderLoad load(dir.path(), "*.Mp3");
    QCOMPARE(load.run()->size(), std::size_t(150));
    QCOMPARE(load.found(), std::size_t(150));
    QCOMPARE(load.read(), std::size_t(150));
    QCOMPARE(load.leftOut(), std::size_t(2));

    FolderLoad cancelled(dir.path(), "*.Mp3");
    cancelled.cancel();
    QVERIFY(!cancelled.run());
}

QTEST_APPLESS_MAIN(FolderLoadTest)
#include "tst_folderload.moc"

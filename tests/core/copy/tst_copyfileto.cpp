#include "copy/CopyFileTo.h"
#include "support/TempDir.h"

#include <QTest>
#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes that differ from block to block, so a block written twice or skipped shows.
std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 4096) % 251);
    return bytes;
}

QStringList entries(const std::string& folder) {
    QStringList names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

// Every path below folder, relative to it.
QStringList tree(const std::string& folder) {
    QStringList names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.append(QString::fromStdString(fs::relative(entry.path(), folder).string()));
    names.sort();
    return names;
}

} // namespace

class CopyFileToTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesEveryByte_data();
    void copiesEveryByte();
    void replacesAnExistingFile();
    void copiesAReadOnlySource();
    void failuresLeaveTheTargetFolderAsItWas_data();
    void failuresLeaveTheTargetFolderAsItWas();
    void fullDiskFailsWithoutHarm_data();
    void fullDiskFailsWithoutHarm();
    void copyOntoItselfKeepsTheFile_data();
    void copyOntoItselfKeepsTheFile();
};

void CopyFileToTest::copiesEveryByte_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("one short of a block") << 4095;
    QTest::newRow("one block") << 4096;
    QTest::newRow("one past a block") << 4097;
    QTest::newRow("several blocks") << 5 * 4096 + 123;
}

void CopyFileToTest::copiesEveryByte() {
    QFETCH(int, size);
    TempDir dir;
    const std::string bytes = pattern(static_cast<std::size_t>(size));
    const std::string source = dir.write("from/dal.mp3", bytes);
    fs::create_directory(dir.file("to"));

    QVERIFY(CopyFileTo(source, dir.file("to/")));
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), bytes);
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
    QCOMPARE(TempDir::read(source), bytes);
}

void CopyFileToTest::replacesAnExistingFile() {
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", "short");
    dir.write("to/dal.mp3", pattern(3 * 4096));

    QVERIFY(CopyFileTo(source, dir.file("to/")));
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("short"));
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
}

void CopyFileToTest::copiesAReadOnlySource() {
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", "abc");
    fs::permissions(source, fs::perms::owner_read);
    fs::create_directory(dir.file("to"));

    QVERIFY(CopyFileTo(source, dir.file("to/")));
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("abc"));
    // The copy is a new file: the rights any new file gets, not the source's.
    const auto perms = [](const std::string& path) { return fs::status(path).permissions(); };
    QVERIFY(perms(dir.file("to/dal.mp3")) == perms(dir.write("to/new.mp3", "")));
}

void CopyFileToTest::failuresLeaveTheTargetFolderAsItWas_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("targetFolder");
    // Paths relative to the test's folder (see the files made below).
    QTest::newRow("missing source") << "from/nincs.mp3"
                                    << "to/";
    QTest::newRow("source is a folder") << "from/sub"
                                        << "to/";
    QTest::newRow("source is a FIFO, which must not wait for a writer") << "from/pipe.mp3"
                                                                        << "to/";
    QTest::newRow("missing target folder") << "from/dal.mp3"
                                           << "nincs/";
    QTest::newRow("target folder is a file") << "from/dal.mp3"
                                             << "to/old.mp3/";
    QTest::newRow("target name is a folder") << "from/dal.mp3"
                                             << "blocked/";
}

void CopyFileToTest::failuresLeaveTheTargetFolderAsItWas() {
    QFETCH(QString, source);
    QFETCH(QString, targetFolder);
    TempDir dir;
    dir.write("from/dal.mp3", "song");
    dir.write("from/sub/x.mp3", "x");
    dir.write("to/old.mp3", "old");
    dir.write("blocked/dal.mp3/keep", "k");
    QCOMPARE(mkfifo(dir.file("from/pipe.mp3").c_str(), 0600), 0);
    const QStringList before = tree(dir.path());

    QVERIFY(!CopyFileTo(dir.file(source.toStdString()), dir.file(targetFolder.toStdString())));
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(TempDir::read(dir.file("to/old.mp3")), std::string("old"));
}

void CopyFileToTest::fullDiskFailsWithoutHarm_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    QTest::newRow("last block written short") << 3 * 4096 + 200 << 3 * 4096 + 100;
    QTest::newRow("a block refused") << 10 * 4096 + 1 << 3 * 4096;
}

// A file-size limit makes the disk "full" for one process; the copy runs in a child so the
// limit does not reach the test itself.
void CopyFileToTest::fullDiskFailsWithoutHarm() {
    QFETCH(int, size);
    QFETCH(int, limit);
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", pattern(static_cast<std::size_t>(size)));
    dir.write("to/dal.mp3", "the old song");

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        _exit(CopyFileTo(source, dir.file("to/")) ? 1 : 0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // the copy reported its failure

    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("the old song"));
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
}

void CopyFileToTest::copyOntoItselfKeepsTheFile_data() {
    QTest::addColumn<QString>("targetFolder");
    QTest::newRow("same folder") << "from/";
    QTest::newRow("through a link to the folder") << "link/";
}

void CopyFileToTest::copyOntoItselfKeepsTheFile() {
    QFETCH(QString, targetFolder);
    TempDir dir;
    const std::string bytes = pattern(2 * 4096 + 7);
    const std::string source = dir.write("from/dal.mp3", bytes);
    fs::create_directory_symlink(dir.file("from"), dir.file("link"));

    QVERIFY(CopyFileTo(source, dir.file(targetFolder.toStdString())));
    QCOMPARE(TempDir::read(source), bytes);
    QCOMPARE(entries(dir.file("from")), QStringList{QStringLiteral("dal.mp3")});
}

QTEST_GUILESS_MAIN(CopyFileToTest)
#include "tst_copyfileto.moc"

/*
 * Tests CopyFileTo and removeLeftoverCopies against the real file system. The cases cover every
 * byte and forward progress for sizes around a 4096-byte block, the plain loop used when
 * copy_file_range is refused, stopping, replacing files and FIFOs, failures that leave the target
 * folder unchanged, a full disk, copying a file onto itself, and clearing part files left by a
 * killed copy. Cases that need a refused system call, a file-size limit or a fatal signal run in a
 * forked child, since seccomp filters and resource limits stay with a process. The parent then
 * checks the child's exit status and the files it left.
 */
#include "copy/CopyFileTo.h"
#include "files/File.h"
#include "support/TempDir.h"

#include <QTest>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // Only the top level is listed, sorted so a comparison does not depend on directory order.
    // Hidden names are included, so a leftover part file shows.
    for (const auto& entry : fs::directory_iterator(folder))
        names.append(QString::fromStdString(entry.path().filename().string()));
    names.sort();
    return names;
}

// Every path below folder, relative to it.
QStringList tree(const std::string& folder) {
    QStringList names;
    // Recursive and sorted. Comparing the whole tree before and after a copy catches any file,
    // folder or part file created or removed anywhere under it.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.append(QString::fromStdString(fs::relative(entry.path(), folder).string()));
    names.sort();
    return names;
}

// Runs copy in a child process and returns its exit status; -1 when the child did not exit.
template <typename Copy> int inChild(Copy copy) {
    const pid_t child = fork();
    // _exit skips atexit handlers and Qt's test teardown in the child, so only the parent reports
    // test results.
    if (child == 0)
        _exit(copy());
    int status = 0;
    // A failed fork, a failed wait and death by a signal all come back as -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// From here on the kernel refuses copy_file_range with error, as older kernels and some file
// systems do. A seccomp filter cannot be lifted, so this is for a child process only.
bool refuseKernelCopy(int error) {
    // The filter loads the system call number. On copy_file_range the jump falls through to the
    // next instruction, which returns error as errno; any other call skips one instruction and is
    // allowed.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_copy_file_range, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    // PR_SET_NO_NEW_PRIVS is required before an unprivileged process may install a seccomp filter.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return false;
    // A probe call with invalid descriptors checks the filter: it answers before the kernel looks
    // at the arguments, so errno must be exactly error.
    return copy_file_range(-1, nullptr, -1, nullptr, 1, 0) == -1 && errno == error;
}

} // namespace

class CopyFileToTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void copiesEveryByte_data();
    void copiesEveryByte();
    void copiesWhenTheKernelRefuses_data();
    void copiesWhenTheKernelRefuses();
    void stopLeavesTheTargetAsItWas();
    void replacesWhatHasTheName_data();
    void replacesWhatHasTheName();
    void copiesAReadOnlySource();
    void failuresLeaveTheTargetFolderAsItWas_data();
    void failuresLeaveTheTargetFolderAsItWas();
    void fullDiskFailsWithoutHarm_data();
    void fullDiskFailsWithoutHarm();
    void copyOntoItselfKeepsTheFile_data();
    void copyOntoItselfKeepsTheFile();
    void killedCopyLeavesAPartFileThatIsRemoved();
    void onlyOwnUnusedPartFilesAreRemoved_data();
    void onlyOwnUnusedPartFilesAreRemoved();
};

void CopyFileToTest::copiesEveryByte_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    QTest::newRow("one byte") << 1;
    QTest::newRow("one short of a block") << 4095;
    QTest::newRow("one block") << 4096;
    QTest::newRow("one past a block") << 4097;
    QTest::newRow("several blocks") << 5 * 4096 + 123;
    // (20 << 20) + 5 is 20971525 bytes.
    QTest::newRow("several pieces of the kernel's copy") << (20 << 20) + 5;
}

void CopyFileToTest::copiesEveryByte() {
    QFETCH(int, size);
    TempDir dir;
    const std::string bytes = pattern(static_cast<std::size_t>(size));
    const std::string source = dir.write("from/dal.mp3", bytes);
    fs::create_directory(dir.file("to"));

    std::vector<std::int64_t> told;
    // Records every reported byte count and returns true so the copy goes on.
    const auto progress = [&told](std::int64_t copied) {
        told.push_back(copied);
        return true;
    };

    // The target is a folder with a trailing slash, and the copy keeps the source's file name.
    QCOMPARE(CopyFileTo(source, dir.file("to/"), progress), CopyResult::Copied);
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), bytes);
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
    QCOMPARE(TempDir::read(source), bytes);
    QVERIFY2(std::is_sorted(told.begin(), told.end()), "progress only goes forward");
    // An empty told list passes only when size is 0. Any other size needs at least one report, and
    // the last report must equal the full size.
    QCOMPARE(told.empty() ? 0 : told.back(), std::int64_t(size));
}

void CopyFileToTest::copiesWhenTheKernelRefuses_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("copied");
    QTest::newRow("no such call") << ENOSYS << true;
    QTest::newRow("across file systems") << EXDEV << true;
    QTest::newRow("not supported") << EOPNOTSUPP << true;
    QTest::newRow("invalid for these files") << EINVAL << true;
    // Refusals that mean "no kernel copy here" must fall back to the plain loop; a real disk error
    // must fail and leave the old target.
    QTest::newRow("a disk error is no refusal") << EIO << false;
}

// The plain loop takes over where the kernel will not copy.
void CopyFileToTest::copiesWhenTheKernelRefuses() {
    QFETCH(int, error);
    QFETCH(bool, copied);
    TempDir dir;
    const std::string bytes = pattern((3 << 20) + 123);
    const std::string source = dir.write("from/dal.mp3", bytes);
    dir.write("to/dal.mp3", "the old song");

    // The child exits 2 when the filter could not be installed, 0 when the copy succeeded, and 1
    // otherwise.
    const int status = inChild([&] {
        if (!refuseKernelCopy(error))
            return 2;
        return CopyFileTo(source, dir.file("to/")) == CopyResult::Copied ? 0 : 1;
    });

    QVERIFY2(status != 2, "the kernel's copy could not be refused");
    QCOMPARE(status, copied ? 0 : 1);
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), copied ? bytes : "the old song");
    // Only dal.mp3 remains in either outcome, so no part file is left behind.
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
}

void CopyFileToTest::stopLeavesTheTargetAsItWas() {
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", pattern(20 << 20));
    dir.write("to/dal.mp3", "the old song");
    // Refuses at the first progress report; the existing target must stay whole, with no part file
    // beside it.
    const auto stopAtOnce = [](std::int64_t) { return false; };

    QCOMPARE(CopyFileTo(source, dir.file("to/"), stopAtOnce), CopyResult::Stopped);
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("the old song"));
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
}

void CopyFileToTest::replacesWhatHasTheName_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a longer file") << false;
    QTest::newRow("a FIFO, which must not wait for a reader") << true;
}

void CopyFileToTest::replacesWhatHasTheName() {
    QFETCH(bool, fifo);
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", "short");
    fs::create_directory(dir.file("to"));
    if (fifo)
        QCOMPARE(mkfifo(dir.file("to/dal.mp3").c_str(), 0600), 0);
    else
        dir.write("to/dal.mp3", pattern(3 * 4096));

    QCOMPARE(CopyFileTo(source, dir.file("to/")), CopyResult::Copied);
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("short"));
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
}

void CopyFileToTest::copiesAReadOnlySource() {
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", "abc");
    // The source becomes readable but not writable, even by its owner.
    fs::permissions(source, fs::perms::owner_read);
    fs::create_directory(dir.file("to"));

    QCOMPARE(CopyFileTo(source, dir.file("to/")), CopyResult::Copied);
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("abc"));
    // The copy is a new file: the rights any new file gets, not the source's.
    const auto perms = [](const std::string& path) { return fs::status(path).permissions(); };
    // The comparison is with a file newly written in the same folder, so the umask is taken into
    // account without computing it.
    QVERIFY(perms(dir.file("to/dal.mp3")) == perms(dir.write("to/new.mp3", "")));
}

void CopyFileToTest::failuresLeaveTheTargetFolderAsItWas_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("targetFolder");
    QTest::addColumn<CopyResult>("result");
    // Paths relative to the test's folder (see the files made below).
    const CopyResult failed = CopyResult::Failed;
    // Non-regular sources (a folder, a FIFO, a device) give NotRegularFile; missing or unusable
    // paths give Failed.
    const CopyResult refused = CopyResult::NotRegularFile;
    QTest::newRow("missing source") << "from/nincs.mp3"
                                    << "to/" << failed;
    QTest::newRow("source is a folder") << "from/sub"
                                        << "to/" << refused;
    QTest::newRow("source is a FIFO, which must not wait for a writer") << "from/pipe.mp3"
                                                                        << "to/" << refused;
    QTest::newRow("source is a device") << "/dev/zero"
                                        << "to/" << refused;
    QTest::newRow("missing target folder") << "from/dal.mp3"
                                           << "nincs/" << failed;
    // "to/old.mp3/" uses a regular file as if it were a folder.
    QTest::newRow("target folder is a file") << "from/dal.mp3"
                                             << "to/old.mp3/" << failed;
    // blocked/dal.mp3 is a folder with content, and the copy must not replace it.
    QTest::newRow("target name is a folder") << "from/dal.mp3"
                                             << "blocked/" << failed;
}

void CopyFileToTest::failuresLeaveTheTargetFolderAsItWas() {
    QFETCH(QString, source);
    QFETCH(QString, targetFolder);
    QFETCH(CopyResult, result);
    TempDir dir;
    dir.write("from/dal.mp3", "song");
    dir.write("from/sub/x.mp3", "x");
    dir.write("to/old.mp3", "old");
    dir.write("blocked/dal.mp3/keep", "k");
    QCOMPARE(mkfifo(dir.file("from/pipe.mp3").c_str(), 0600), 0);
    const QStringList before = tree(dir.path());
    // An absolute source such as /dev/zero is used as given; any other source is taken relative to
    // the temporary folder.
    const std::string path =
        source.startsWith(QLatin1Char('/')) ? source.toStdString() : dir.file(source.toStdString());

    QCOMPARE(CopyFileTo(path, dir.file(targetFolder.toStdString())), result);
    QCOMPARE(tree(dir.path()), before);
    QCOMPARE(TempDir::read(dir.file("to/old.mp3")), std::string("old"));
}

void CopyFileToTest::fullDiskFailsWithoutHarm_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("limit");
    // In the first row, size 12488 and limit 12388 let through only 100 of the last block's 200
    // bytes. In the second, a 40961-byte source meets a 12288-byte limit, so the fourth block's
    // write is refused whole.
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
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // child, so CopyFileTo sees the failure.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both set, so the child cannot raise its own limit.
        const rlimit fileSize{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        _exit(CopyFileTo(source, dir.file("to/")) == CopyResult::Failed ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // the copy reported its failure

    // The old target survives the failed copy, and no part file is left.
    QCOMPARE(TempDir::read(dir.file("to/dal.mp3")), std::string("the old song"));
    QCOMPARE(entries(dir.file("to")), QStringList{QStringLiteral("dal.mp3")});
}

void CopyFileToTest::copyOntoItselfKeepsTheFile_data() {
    QTest::addColumn<QString>("targetFolder");
    QTest::addColumn<QString>("link");
    // Every row reaches the source's own inode, whether through the folder, a symlink to the
    // folder, a symlink named as the target, or a hard link. Each must give SameFile and change
    // nothing.
    QTest::newRow("same folder") << "from/" << QString();
    QTest::newRow("through a link to the folder") << "link/" << QString();
    QTest::newRow("target name is a link to the source") << "to/"
                                                         << "symbolic";
    QTest::newRow("target name is a hard link of the source") << "to/"
                                                              << "hard";
}

void CopyFileToTest::copyOntoItselfKeepsTheFile() {
    QFETCH(QString, targetFolder);
    QFETCH(QString, link);
    TempDir dir;
    const std::string bytes = pattern(2 * 4096 + 7);
    const std::string source = dir.write("from/dal.mp3", bytes);
    // The folder link exists in every row, so it is part of the tree snapshot each time.
    fs::create_directory_symlink(dir.file("from"), dir.file("link"));
    fs::create_directory(dir.file("to"));
    if (link == QLatin1String("symbolic"))
        fs::create_symlink(source, dir.file("to/dal.mp3"));
    else if (link == QLatin1String("hard"))
        fs::create_hard_link(source, dir.file("to/dal.mp3"));
    const QStringList before = tree(dir.path());

    QCOMPARE(CopyFileTo(source, dir.file(targetFolder.toStdString())), CopyResult::SameFile);
    QCOMPARE(TempDir::read(source), bytes);
    QCOMPARE(tree(dir.path()), before);
}

// A copy killed by a signal mid-file (here the file-size limit's, which kills at a known byte)
// leaves its part file; the next copy into the folder removes it.
void CopyFileToTest::killedCopyLeavesAPartFileThatIsRemoved() {
    TempDir dir;
    const std::string source = dir.write("from/dal.mp3", pattern(3 << 20));
    fs::create_directory(dir.file("to"));

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // With the default action, SIGXFSZ kills the child at the limit. RLIMIT_CORE 0 keeps a
        // core file from being written.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // The limit is 1 MiB against a 3 MiB source, so the part file stops at exactly 1048576
        // bytes.
        const rlimit fileSize{1 << 20, 1 << 20};
        setrlimit(RLIMIT_FSIZE, &fileSize);
        // The child reaches _exit only if it was not killed, and that case fails the check below.
        CopyFileTo(source, dir.file("to/"));
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ, "killed mid-copy");
    const QStringList left = entries(dir.file("to"));
    QCOMPARE(left.size(), 1);
    // Part files are hidden and start with ".zenerosta-"; a failed check prints the name found.
    QVERIFY2(left[0].startsWith(QLatin1String(".zenerosta-")), qPrintable(left[0]));
    QCOMPARE(fs::file_size(dir.file("to/" + left[0].toStdString())), std::uintmax_t(1 << 20));

    removeLeftoverCopies(dir.file("to/"));

    QVERIFY(entries(dir.file("to")).isEmpty());
}

void CopyFileToTest::onlyOwnUnusedPartFilesAreRemoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    // Only the first row is removed: a hidden regular file named ".zenerosta-" plus digits plus
    // ".part", owned by this user and not locked.
    const QString part = QStringLiteral(".zenerosta-1234.part");
    QTest::newRow("a leftover") << part << "file" << true;
    QTest::newRow("a running copy's, locked") << part << "locked" << false;
    QTest::newRow("another user's") << part << "foreign" << false;
    QTest::newRow("a folder") << part << "folder" << false;
    QTest::newRow("a FIFO") << part << "fifo" << false;
    QTest::newRow("a link to a song") << part << "link" << false;
    QTest::newRow("not a number") << ".zenerosta-12a.part"
                                  << "file" << false;
    QTest::newRow("no number") << ".zenerosta-.part"
                               << "file" << false;
    QTest::newRow("not hidden") << "zenerosta-1234.part"
                                << "file" << false;
    QTest::newRow("another ending") << ".zenerosta-1234.part.mp3"
                                    << "file" << false;
}

void CopyFileToTest::onlyOwnUnusedPartFilesAreRemoved() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    TempDir dir;
    const std::string song = dir.write("dal.mp3", "song");
    const std::string path = dir.file(name.toStdString());
    if (kind == QLatin1String("folder"))
        fs::create_directory(path);
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    else if (kind == QLatin1String("link"))
        fs::create_symlink(song, path);
    else
        dir.write(name.toStdString(), "part");
    // Only root can give a file to another uid, so the foreign row is skipped for other users.
    if (kind == QLatin1String("foreign") && chown(path.c_str(), 65534, 65534) != 0)
        QSKIP("only root can make a file another user's");
    // The descriptor stays open through the clean-up. Only the locked row takes an exclusive flock
    // on it, standing for a copy that is still running.
    const File running(path, O_RDONLY);
    if (kind == QLatin1String("locked"))
        QCOMPARE(flock(running.fd(), LOCK_EX), 0);

    removeLeftoverCopies(dir.path() + "/");

    // symlink_status checks the link row's link itself rather than the song it points to.
    QCOMPARE(fs::exists(fs::symlink_status(path)), !removed);
    // The song must be untouched in every row, including the one where a link to it has the
    // part-file name.
    QCOMPARE(TempDir::read(song), std::string("song"));
}

QTEST_GUILESS_MAIN(CopyFileToTest)
#include "tst_copyfileto.moc"

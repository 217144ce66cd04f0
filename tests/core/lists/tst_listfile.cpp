/*
 * Tests the list file layer: ParseListLines splits raw content into lines, ReadListFile loads a
 * file into lines plus the numbers of refused lines, or no value if the file is missing, and
 * WriteListFile saves each line with CR LF through a temporary "<name>.new" that then replaces the
 * file. Forked helpers run saves under a file size limit: saveWithSizeLimit makes the oversize
 * write fail and passes the error text back through a pipe, and killedMidSave lets the kernel kill
 * the save to leave a half-written temporary. Tests check contents, error texts, and the folder
 * entries left after success, failure or a crash.
 */
#include "lists/ListFile.h"
#include "lists/ListLine.h"
#include "support/TempDir.h"

#include <QTest>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Lines = std::vector<std::string>;
Q_DECLARE_METATYPE(Lines)

namespace {

// Builds the exact bytes a save must write: every line, the last one included, ends in CR LF, so
// {"a", "b"} gives "a\r\nb\r\n" and an empty list gives "".
std::string joined(const Lines& lines) {
    std::string content;
    for (const std::string& line : lines)
        content += line + "\r\n";
    return content;
}

// Sorted names without "." and "..", so a test can show that no temporary file stayed behind.
std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, ".."))
            names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Runs the save in a child whose files may grow to `limit` bytes, as on a nearly full disk; returns
// the error text it reported, or "saved" when it did not fail.
std::string saveWithSizeLimit(const std::string& path, const Lines& lines, rlim_t limit) {
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // process, so WriteListFile gets to throw.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        // Soft and hard limits are both set to limit, so the child cannot raise them again.
        setrlimit(RLIMIT_FSIZE, &size);
        std::string result = "saved";
        try {
            WriteListFile(path, lines);
        } catch (const ListFileError& error) {
            result = error.what();
        }
        [[maybe_unused]] const ssize_t written = write(channel[1], result.data(), result.size());
        // _exit ends the child without unwinding its stack, so the parent's objects copied by
        // fork, such as the TempDir, are not destroyed twice.
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return result;
}

// Runs the save in a child that the kernel kills (SIGXFSZ) once the new file reaches limit bytes;
// true when it was killed so.
bool killedMidSave(const std::string& path, const Lines& lines, rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
        // No core file is wanted from the expected kill.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // Default handling of SIGXFSZ ends the process, so the save stops mid-write with its
        // temporary file in place.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit size{limit, limit};
        setrlimit(RLIMIT_FSIZE, &size);
        WriteListFile(path, lines);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A save that fit under the limit exits normally and yields false, as does any other signal.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

} // namespace

class ListFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parsing_data();
    void parsing();
    void readingFiles_data();
    void readingFiles();
    void missingFileIsNoList();
    void unreadableFileThrows_data();
    void unreadableFileThrows();
    void overlongPathsAreLeftOut_data();
    void overlongPathsAreLeftOut();
    void roundTrip_data();
    void roundTrip();
    void saveReplacesALongerFile();
    void failedSaveKeepsTheOldList();
    void saveIntoMissingFolderThrows();
    void saveOverAFolderThrows();
    void leftoverOfAKilledSaveIsRemoved_data();
    void leftoverOfAKilledSaveIsRemoved();
    void plantedTemporaryIsNotWrittenThrough_data();
    void plantedTemporaryIsNotWrittenThrough();
};

void ListFileTest::parsing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Lines>("lines");

    // CR LF, a lone LF and a lone CR each end a line, and a final break adds no empty line; LF CR
    // and CR CR LF, however, are two breaks, giving {"a", "", "b"}.
    QTest::newRow("empty") << QByteArray() << Lines{};
    QTest::newRow("no final break") << QByteArray("a\r\nb") << Lines{"a", "b"};
    QTest::newRow("final CR LF adds nothing") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"};
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << Lines{"a", "b"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << Lines{"a", "b"};
    QTest::newRow("LF CR ends two lines") << QByteArray("a\n\rb") << Lines{"a", "", "b"};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << Lines{"a", "", "b"};
    QTest::newRow("empty lines in the middle")
        << QByteArray("a\r\n\r\n\nb") << Lines{"a", "", "", "b"};
    QTest::newRow("only a break") << QByteArray("\r\n") << Lines{""};
    QTest::newRow("two breaks at the end") << QByteArray("a\n\n") << Lines{"a", ""};
    // A NUL byte ends the reading even in the middle of a line: "b\0c" keeps only "b", and nothing
    // after it counts.
    QTest::newRow("NUL ends the reading") << QByteArray("a\r\nb\0c\r\nd", 9) << Lines{"a", "b"};
    QTest::newRow("NUL after a break") << QByteArray("a\r\n\0b", 5) << Lines{"a"};
    QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << Lines{};
    // Blanks and every byte other than CR, LF and NUL are kept as they are.
    QTest::newRow("blanks kept") << QByteArray("  a  \r\n") << Lines{"  a  "};
    QTest::newRow("other bytes kept")
        << QByteArray("\xFF\x01\t\x1A\xC5\x91") << Lines{"\xFF\x01\t\x1A\xC5\x91"};
}

void ListFileTest::parsing() {
    QFETCH(QByteArray, content);
    QFETCH(Lines, lines);
    QCOMPARE(ParseListLines(std::string_view(content.constData(), content.size())), lines);
}

void ListFileTest::readingFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Lines>("lines");

    // The longest line kept: a full label field and the longest path a file can have.
    const QByteArray big(LabelWidth + PATH_MAX - 1, 'x');
    QTest::newRow("empty file") << QByteArray() << Lines{};
    QTest::newRow("the longest line between others")
        << "a\r\n" + big + "\r\nb" << Lines{"a", big.toStdString(), "b"};
    // Bytes 1 to 255 hold LF at index 9 and CR at index 12, so the lines are left(9), the two
    // bytes at 10 and 11, and everything from 13 on; the NUL then drops the second copy.
    QByteArray binary;
    for (int i = 1; i < 256; ++i)
        binary += static_cast<char>(i);
    QTest::newRow("binary stops at NUL")
        << binary + QByteArray(1, '\0') + binary
        << Lines{binary.left(9).toStdString(), binary.mid(10, 2).toStdString(),
                 binary.mid(13).toStdString()};
}

void ListFileTest::readingFiles() {
    QFETCH(QByteArray, content);
    QFETCH(Lines, lines);
    const TempDir dir;
    // A file that holds no overlong line must produce an empty refusedLines list.
    const auto read = ReadListFile(dir.write("TLista.Zrl", content.toStdString()));
    QVERIFY(read.has_value());
    QCOMPARE(read->lines, lines);
    QVERIFY(read->refusedLines.empty());
}

void ListFileTest::missingFileIsNoList() {
    const TempDir dir;
    // A missing file is an empty optional, not an exception, so a caller can tell no list from a
    // broken one.
    QVERIFY(!ReadListFile(dir.file("VLista.Zrl")).has_value());
}

void ListFileTest::unreadableFileThrows_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("reason");
    // Each is there but holds no list: an error to show, not a missing list, and opening or
    // reading it must neither wait for a writer nor run out of memory.
    QTest::newRow("folder") << QByteArray("folder") << QStringLiteral("mappa, nem fájl");
    QTest::newRow("FIFO") << QByteArray("fifo") << QStringLiteral("nem közönséges fájl");
    QTest::newRow("link to /dev/zero")
        << QByteArray("zero") << QStringLiteral("nem közönséges fájl");
    QTest::newRow("larger than 1 GiB") << QByteArray("huge") << QStringLiteral("nagyobb 1 GiB-nál");
    QTest::newRow("no right to read")
        << QByteArray("unreadable") << QStringLiteral("nincs hozzá jogosultság");
}

void ListFileTest::unreadableFileThrows() {
    QFETCH(QByteArray, kind);
    QFETCH(QString, reason);
    // Root bypasses mode bits, so chmod 0 cannot block its read and the row is skipped.
    if (kind == "unreadable" && geteuid() == 0)
        QSKIP("root reads every file");
    const TempDir dir;
    const std::string path = dir.file("TLista.Zrl");
    if (kind == "folder")
        QCOMPARE(::mkdir(path.c_str(), 0700), 0);
    if (kind == "fifo")
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    if (kind == "zero")
        QCOMPARE(::symlink("/dev/zero", path.c_str()), 0);
    if (kind == "huge" || kind == "unreadable")
        dir.write("TLista.Zrl", "line\r\n");
    // One byte over MaxListFileSize is enough to be refused.
    if (kind == "huge") // sparse: costs no disk
        QCOMPARE(::truncate(path.c_str(), MaxListFileSize + 1), 0);
    if (kind == "unreadable")
        QCOMPARE(::chmod(path.c_str(), 0), 0);
    // The error text must name both the path and the reason; reaching QFAIL means nothing was
    // thrown.
    try {
        ReadListFile(path);
        QFAIL("no error");
    } catch (const ListFileError& thrown) {
        const QString text = QString::fromUtf8(thrown.what());
        QVERIFY2(text.contains(QString::fromStdString(path)), thrown.what());
        QVERIFY2(text.contains(reason), thrown.what());
    }
}

void ListFileTest::overlongPathsAreLeftOut_data() {
    QTest::addColumn<int>("pathLength");
    QTest::addColumn<bool>("refused");
    // PATH_MAX counts the terminating NUL, so PATH_MAX - 1 bytes is the longest path that still
    // fits.
    QTest::newRow("longest path a file can have") << PATH_MAX - 1 << false;
    QTest::newRow("one byte longer") << PATH_MAX << true;
    QTest::newRow("16 MB") << (16 << 20) << true;
}

void ListFileTest::overlongPathsAreLeftOut() {
    QFETCH(int, pathLength);
    QFETCH(bool, refused);
    // A label of two-byte characters must not count against the path.
    std::string label;
    // 150 two-byte characters make a 300-byte label; the path after it, from "/" on, is exactly
    // pathLength bytes long.
    for (int i = 0; i < 150; ++i)
        label += "\xC5\x91";
    const std::string overlong = label + "/" + std::string(std::size_t(pathLength) - 1, 'p');
    const Lines lines{"first", overlong, "", "last"};
    const TempDir dir;
    const auto read = ReadListFile(dir.write("VLista.Zrl", joined(lines)));
    QVERIFY(read.has_value());
    const Lines kept{"first", "", "last"};
    // Only the overlong line is dropped; the empty line after it is kept.
    QCOMPARE(read->lines, refused ? kept : lines);
    QCOMPARE(read->refusedLines.size(), refused ? 1u : 0u);
    // Refused lines are numbered from 1, so the overlong second line is reported as 2.
    if (refused)
        QCOMPARE(read->refusedLines.front(), 2u);
}

void ListFileTest::roundTrip_data() {
    QTest::addColumn<Lines>("lines");
    QTest::newRow("none") << Lines{};
    QTest::newRow("list lines") << Lines{std::string("Abc: Xyz") + std::string(142, ' ') +
                                             "/m/a.mp3",
                                         std::string(150, ' ') + "/m/b.mp3"};
    QTest::newRow("empty and blank lines") << Lines{"", "a", "", "  ", ""};
    QTest::newRow("UTF-8 and stray bytes")
        << Lines{"\xC5\x91\xC5\xB1", "caf\xE9", "\xFF\xFE", "\t\x1A"};
    // The longest line a read keeps, so a save of it must read back unchanged.
    QTest::newRow("the longest line")
        << Lines{"a", std::string(LabelWidth + PATH_MAX - 1, 'y'), "b"};
}

void ListFileTest::roundTrip() {
    QFETCH(Lines, lines);
    const TempDir dir;
    const std::string path = dir.file("TLista.Zrl");
    WriteListFile(path, lines);
    // The file holds exactly the joined bytes, reading gives back the same lines, and only the
    // target remains in the folder, with no .new file left.
    QCOMPARE(TempDir::read(path), joined(lines));
    QCOMPARE(ReadListFile(path)->lines, lines);
    QCOMPARE(folderEntries(dir.path()), Lines{"TLista.Zrl"});
}

void ListFileTest::saveReplacesALongerFile() {
    const TempDir dir;
    // The old file is far longer than the new content, so any leftover tail after "new\r\n" would
    // show.
    const std::string path = dir.write("VLista.Zrl", std::string(100000, 'o') + "\r\n");
    WriteListFile(path, {"new"});
    QCOMPARE(TempDir::read(path), std::string("new\r\n"));
}

void ListFileTest::failedSaveKeepsTheOldList() {
    const TempDir dir;
    const std::string old = "old line\r\n";
    const std::string path = dir.write("TLista.Zrl", old);
    // 2000 lines of 402 bytes each make 804000 bytes, far over the 65536-byte limit, so the save
    // must fail partway.
    const QString error =
        QString::fromStdString(saveWithSizeLimit(path, Lines(2000, std::string(400, 'n')), 65536));
    QVERIFY2(error.contains(QString::fromStdString(path)), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("túl nagy a fájl")), qPrintable(error));
    // After the failure the old list is unchanged and the partial temporary is gone.
    QCOMPARE(TempDir::read(path), old);
    QCOMPARE(folderEntries(dir.path()), Lines{"TLista.Zrl"});
}

void ListFileTest::saveIntoMissingFolderThrows() {
    const TempDir dir;
    QVERIFY_THROWS_EXCEPTION(ListFileError, WriteListFile(dir.file("none/TLista.Zrl"), {"a"}));
    // Nothing may be created in the folder when the target folder does not exist.
    QCOMPARE(folderEntries(dir.path()), Lines{});
}

void ListFileTest::saveOverAFolderThrows() {
    // The new file is complete before the replacing fails; it must not stay behind.
    const TempDir dir;
    // The target is a non-empty folder, so replacing it fails; the file inside must stay
    // untouched.
    dir.write("TLista.Zrl/keep", "k");
    QVERIFY_THROWS_EXCEPTION(ListFileError, WriteListFile(dir.file("TLista.Zrl"), {"a"}));
    QCOMPARE(folderEntries(dir.path()), Lines{"TLista.Zrl"});
    QCOMPARE(TempDir::read(dir.file("TLista.Zrl/keep")), std::string("k"));
}

void ListFileTest::leftoverOfAKilledSaveIsRemoved_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("at the next save") << true;
    QTest::newRow("at the next load") << false;
}

void ListFileTest::leftoverOfAKilledSaveIsRemoved() {
    QFETCH(bool, save);
    const TempDir dir;
    const std::string path = dir.write("TLista.Zrl", "old\r\n");
    QVERIFY(killedMidSave(path, Lines(2000, std::string(400, 'n')), 65536));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(folderEntries(dir.path()), (Lines{"TLista.Zrl", "TLista.Zrl.new"}));
    // Either the next save or the next load must remove the temporary that the killed save left.
    if (save)
        WriteListFile(path, {"new"});
    else
        QCOMPARE(ReadListFile(path)->lines, Lines{"old"});
    QCOMPARE(folderEntries(dir.path()), Lines{"TLista.Zrl"});
    QCOMPARE(TempDir::read(path), std::string(save ? "new\r\n" : "old\r\n"));
}

void ListFileTest::plantedTemporaryIsNotWrittenThrough_data() {
    QTest::addColumn<QByteArray>("planted");
    QTest::newRow("another user's file") << QByteArray("file");
    QTest::newRow("FIFO") << QByteArray("fifo");
    QTest::newRow("link to another file of the user") << QByteArray("link");
}

void ListFileTest::plantedTemporaryIsNotWrittenThrough() {
    QFETCH(QByteArray, planted);
    // Giving a file to another owner needs root, so this row is skipped without it.
    if (planted == "file" && geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const TempDir dir;
    const std::string path = dir.write("TLista.Zrl", "old\r\n");
    const std::string temporary = dir.file("TLista.Zrl.new");
    const std::string victim = dir.write("victim", "kept");
    if (planted == "file") {
        dir.write("TLista.Zrl.new", "planted");
        // chown returns 0 on success, so the temporary name is held by a file of another owner
        // before the save starts.
        QCOMPARE(::chown(temporary.c_str(), 4242, 4242), 0);
    }
    if (planted == "fifo")
        QCOMPARE(::mkfifo(temporary.c_str(), 0666), 0);
    if (planted == "link")
        QCOMPARE(::symlink(victim.c_str(), temporary.c_str()), 0);

    try {
        // The save must refuse to write through the planted entry and name the temporary in its
        // error.
        WriteListFile(path, {"secret list"});
        QFAIL("saved through a planted file");
    } catch (const ListFileError& thrown) {
        QVERIFY2(QString::fromUtf8(thrown.what()).contains(QString::fromStdString(temporary)),
                 thrown.what());
    }
    // Neither the list, nor the victim the link points to, nor the other owner's file may change.
    QCOMPARE(TempDir::read(path), std::string("old\r\n"));
    QCOMPARE(TempDir::read(victim), std::string("kept"));
    if (planted == "file")
        QCOMPARE(TempDir::read(temporary), std::string("planted"));
    // Loading leaves someone else's file alone as well.
    QCOMPARE(ReadListFile(path)->lines, Lines{"old"});
    // All three entries remain: the planted temporary is not removed the way the leftover of a
    // killed save is.
    QCOMPARE(folderEntries(dir.path()), (Lines{"TLista.Zrl", "TLista.Zrl.new", "victim"}));
}

QTEST_APPLESS_MAIN(ListFileTest)
#include "tst_listfile.moc"

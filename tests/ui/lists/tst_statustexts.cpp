/*
 * Checks the two status bar panels that count the selected list's files and total their sizes,
 * recounted by a double click on the status bar. List lines are built from real paths in a
 * temporary folder. These are mostly sparse files whose length is set without writing data, so
 * totals past 4 GB cost no disk space.
 */
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "support/AppFixture.h"
#include "support/AudioFiles.h"
#include "tags/TID3v1.h"
#include "widgets/SkinButton.h"
#include "widgets/StatusBar.h"

#include <QTest>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const QString kCount = QStringLiteral("A válogatott listában lévő file-ok száma: ");
const QString kSize = QStringLiteral("A válogatott listában lévő file-ok mérete: ");

std::string lineOf(const std::string& path) {
    // A default-constructed TID3v1 is passed, so only the path differs between lines.
    TID3v1 tag;
    return MakeListLine(path, tag);
}

// A file of the given length that takes no room on disk.
std::string sparseFile(const TempDir& dir, const std::string& name, std::uintmax_t size) {
    const std::string path = dir.write(name, "");
    // Growing the empty file leaves a hole, and file_size reports the requested length.
    fs::resize_file(path, size);
    return path;
}

void recount(const MainControls& w) {
    QTest::mouseDClick(w.sStatusBar2, Qt::LeftButton);
}

} // namespace

class StatusTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizeTextTotals_data();
    void sizeTextTotals();
    void filesThatAddNothing();
    void recountFollowsTheDisk();
};

void StatusTextsTest::sizeTextTotals_data() {
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<QString>("shown");
    // Commas go only before the last three and the last six digits: 1234567890 shows as
    // 1234,567,890, not 1,234,567,890.
    QTest::newRow("empty selection") << QList<qint64>{} << QStringLiteral("0");
    QTest::newRow("999") << QList<qint64>{999} << QStringLiteral("999");
    QTest::newRow("1000 from two files") << QList<qint64>{400, 600} << QStringLiteral("1,000");
    QTest::newRow("1234567890") << QList<qint64>{1234567890} << QStringLiteral("1234,567,890");
    // Past the 32-bit range the true total shows, still with two commas at most.
    QTest::newRow("3 GiB") << QList<qint64>{1610612736, 1610612736}
                           << QStringLiteral("3221,225,472");
}

void StatusTextsTest::sizeTextTotals() {
    QFETCH(QList<qint64>, sizes);
    QFETCH(QString, shown);
    AppFixture f;
    TempDir dir;
    // Files are named f0.mp3, f1.mp3 and so on from the list's size before each push, so each size
    // gets its own file.
    std::vector<std::string> lines;
    for (qint64 size : sizes)
        lines.push_back(lineOf(
            sparseFile(dir, std::string("f").append(std::to_string(lines.size())).append(".mp3"),
                       static_cast<std::uintmax_t>(size))));
    f.controls().KimenoListBox->lines().replaceAll(lines);
    recount(f.controls());
    // The count is the number of lines, whatever their files hold.
    QCOMPARE(f.controls().sStatusBar2->panelText(0), kCount + QString::number(sizes.size()));
    QCOMPARE(f.controls().sStatusBar2->panelText(1), kSize + shown + QStringLiteral(" byte"));
}

void StatusTextsTest::filesThatAddNothing() {
    AppFixture f;
    TempDir dir;
    const std::string song = AudioFiles::mp3(dir, "song.mp3");
    const std::string removed = AudioFiles::mp3(dir, "removed.mp3");
    // Only song adds to the size. removed is deleted after it is listed, folder.mp3 is a directory
    // and pipe.mp3 a FIFO. The 150-space line has an empty path and the short line ends before
    // column 150, yet all six lines count.
    fs::create_directory(dir.file("folder.mp3"));
    ::mkfifo(dir.file("pipe.mp3").c_str(), 0600); // opening must not wait for a writer
    f.controls().KimenoListBox->lines().replaceAll(
        {lineOf(song), lineOf(removed), lineOf(dir.file("folder.mp3")),
         lineOf(dir.file("pipe.mp3")), std::string(150, ' '), "short line"});
    fs::remove(removed);
    recount(f.controls());
    QCOMPARE(f.controls().sStatusBar2->panelText(0), kCount + QStringLiteral("6"));
    QCOMPARE(f.controls().sStatusBar2->panelText(1),
             kSize + QString::number(fs::file_size(song)) + QStringLiteral(" byte"));
}

void StatusTextsTest::recountFollowsTheDisk() {
    AppFixture f;
    MainControls w = f.controls();
    // The window must be active for the focus check at the end to mean anything.
    w.form.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    TempDir dir;
    const std::string path = sparseFile(dir, "grows.mp3", 10);
    w.KimenoListBox->lines().replaceAll({lineOf(path)});
    recount(w);
    QCOMPARE(w.sStatusBar2->panelText(1), kSize + QStringLiteral("10 byte"));

    fs::resize_file(path, 123456);
    // Focus is moved away first, because the recount must bring it back to KimenoListBox.
    w.BetoltBtn->setFocus();
    recount(w);
    QCOMPARE(w.sStatusBar2->panelText(1), kSize + QStringLiteral("123,456 byte"));
    QCOMPARE(QApplication::focusWidget(), w.KimenoListBox);
}

QTEST_MAIN(StatusTextsTest)
#include "tst_statustexts.moc"

/*
 * Checks that songs given from outside the program, either as command-line paths or as a
 * file-manager drop, land in the BejovoListBox list. Each case builds a music folder of MP3, WAV
 * and other files and may put a line in the list first. It then works out the expected lines with
 * FolderLoad and MakeListLine and compares the list, the message boxes, the current item and
 * whether VarakozikForm stays hidden. A second test checks that an in-program line drag is refused
 * and that a URL of no local file adds nothing.
 */
#include "app/PathArguments.h"
#include "lists/FolderLoad.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "lists/TVarakozikForm.h"
#include "support/AppFixture.h"
#include "support/AudioFiles.h"
#include "tags/TID3v1.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

using Lines = std::vector<std::string>;
// The message expected exactly when a load leaves the list empty.
const QString kNoSongs = QStringLiteral(" Nincsenek *.Mp3 file-ok ! ");

// Songs and other files as a user's music folder holds them.
struct MusicFolder {
    TempDir dir;
    MusicFolder() {
        // Extensions differ in case and cd1 nests a folder, so which album songs come back depends
        // on FolderLoad's matching and depth; expectedLines takes FolderLoad's own answer rather
        // than spelling it out.
        AudioFiles::mp3(dir, "album/b.Mp3", "Abc", "Xyz");
        AudioFiles::mp3(dir, "album/cd1/a.mp3");
        AudioFiles::wav(dir, "album/take.wav");
        dir.write("album/cover.jpg", "not a song");
        AudioFiles::mp3(dir, "single.MP3", "", "Single");
        AudioFiles::wav(dir, "voice.wav");
        dir.write("notes.txt", "not a song");
    }
};

// What the Load button's MP3 choice makes of a folder, and a song file's own line.
Lines expectedLines(const TempDir& dir, const QStringList& given) {
    Lines lines;
    TID3v1 tag;
    for (const QString& name : given) {
        const std::string path = dir.file(name.toStdString());
        // Only the name "album" counts as a folder, and its lines go in at its place in the given
        // order.
        if (name == QLatin1String("album")) {
            const Lines found = *FolderLoad(path, "*.Mp3").run();
            lines.insert(lines.end(), found.begin(), found.end());
        } else if (name.endsWith(QLatin1String("MP3")) || name.endsWith(QLatin1String("wav"))) {
            lines.push_back(MakeListLine(path, tag));
        }
    }
    return lines;
}

// A drop from a file manager: it offers text/uri-list.
bool dropOnto(SongListBox* list, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    // The centre of the viewport keeps both events inside the list.
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    // Like a real drag, no drop is sent unless the enter event is accepted.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    return drop.isAccepted();
}

} // namespace

class MusicFromOutsideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loads_data();
    void loads();
    void foreignDropsStayOut();
};

void MusicFromOutsideTest::loads_data() {
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<bool>("listBefore");
    const struct {
        const char* name;
        QStringList given;
        bool listBefore;
    } cases[] = {
        {"a folder", {QStringLiteral("album")}, false},
        {"files", {QStringLiteral("single.MP3"), QStringLiteral("voice.wav")}, false},
        {"a folder and a file, after a list",
         {QStringLiteral("album"), QStringLiteral("single.MP3")},
         true},
        {"no song", {QStringLiteral("notes.txt"), QStringLiteral("missing")}, false},
        {"no song, after a list", {QStringLiteral("notes.txt")}, true},
    };
    // Every case runs twice, by command line and by drop, with the same expectations.
    for (const auto& c : cases) {
        QTest::addRow("command line, %s", c.name) << true << c.given << c.listBefore;
        QTest::addRow("drop, %s", c.name) << false << c.given << c.listBefore;
    }
}

void MusicFromOutsideTest::loads() {
    QFETCH(bool, commandLine);
    QFETCH(QStringList, given);
    QFETCH(bool, listBefore);
    const MusicFolder music;
    AppFixture f;
    SongListBox* full = f.controls().BejovoListBox;
    // A placeholder line shows that new songs are appended after what the list held rather than
    // replacing it.
    const Lines before = listBefore ? Lines{"loaded before"} : Lines{};
    full->lines().replaceAll(before);
    Lines expected = before;
    for (const std::string& line : expectedLines(music.dir, given))
        expected.push_back(line);

    if (commandLine) {
        // Relative to the folder the program was started in.
        const QString started = QDir::currentPath();
        // The given names are relative, so the working folder is the music folder for the call and
        // is restored straight after.
        QDir::setCurrent(QString::fromStdString(music.dir.path()));
        loadCommandLinePaths(*f.app, given);
        QDir::setCurrent(started);
        QVERIFY(full->lines().lines() == before); // only once the event loop runs
        // Runs the load that loadCommandLinePaths left for the event loop.
        QCoreApplication::processEvents();
    } else {
        QList<QUrl> urls;
        // A drop carries absolute file URLs, so the working folder plays no part here.
        for (const QString& name : given)
            urls.append(
                QUrl::fromLocalFile(QString::fromStdString(music.dir.file(name.toStdString()))));
        QVERIFY(dropOnto(full, urls));
    }

    QCOMPARE(full->lines().lines(), expected);
    // With a line loaded before, expected is never empty, so even "no song, after a list" shows no
    // message.
    QCOMPARE(f.boxes.texts(), expected.empty() ? QStringList{kNoSongs} : QStringList{});
    // A non-empty list has its first line current; an empty one has none (-1).
    QCOMPARE(full->itemIndex(), expected.empty() ? -1 : 0);
    QVERIFY(!f.app->forms().VarakozikForm->isVisible());
}

void MusicFromOutsideTest::foreignDropsStayOut() {
    // A line dragged within the program does not land in the full list, and a URL of no local
    // file brings nothing.
    const MusicFolder music;
    AppFixture f;
    SongListBox* full = f.controls().BejovoListBox;
    QMimeData line;
    // A MIME type of the program's own with no URLs; the viewport must refuse it at the enter
    // stage.
    line.setData(QStringLiteral("application/x-zenerosta-line"), "0");
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &line, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(full->viewport(), &enter);
    QVERIFY(!enter.isAccepted());

    // The drop itself is accepted, yet the list stays empty and the no-songs message is shown.
    QVERIFY(dropOnto(full, {QUrl(QStringLiteral("http://localhost/a.mp3"))}));
    QCOMPARE(full->count(), 0);
    QCOMPARE(f.boxes.texts(), QStringList{kNoSongs});
}

QTEST_MAIN(MusicFromOutsideTest)
#include "tst_musicfromoutside.moc"

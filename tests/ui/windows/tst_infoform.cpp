/*
 * Drives the info window through an application fixture against files built in temporary folders,
 * and checks the text of its audio, file and tag labels. Most tests set the fixture's probe
 * properties and read back the list of paths it was asked about. realAudio and
 * probeReadsABoundedPart use FfmpegAudioProbe on real files instead. initTestCase fixes the time
 * zone and locale and builds one shared 245-second stereo MP3 that later tests reuse. show() sets
 * the current song's path and then shows the form, and the checks read labels right after, so the
 * form must fill them as it is shown.
 */
#include "TestFiles.h"
#include "support/AppFixture.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "windows/FfmpegAudioProbe.h"
#include "windows/TInfoForm.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using TestFiles::id3v1;
using TestFiles::id3v23;

namespace {

// Returns the four audio value labels in a fixed order (bit rate, sample rate, channels, length),
// which every expected list in the data rows follows.
QStringList audioTexts(const TInfoForm& w) {
    return {w.sLabel16->text(), w.sLabel17->text(), w.sLabel18->text(), w.sLabel19->text()};
}

// Returns twelve tag labels, six read from the ID3v1 tag and then six from the ID3v2 tag, each
// half in the same field order, so an expected list pairs with them index by index.
QStringList tagTexts(const TInfoForm& w) {
    return {w.V1EloadoLbl->text(), w.V1CimLbl->text(),     w.V1AlbumLbl->text(),
            w.V1StilusLbl->text(), w.V1MegjegyLbl->text(), w.V1KiadLbl->text(),
            w.V2EloadLbl->text(),  w.V2CimLbl->text(),     w.V2AlbumLbl->text(),
            w.V2StilusLbl->text(), w.V2MegjegyLbl->text(), w.V2KiadLbl->text()};
}

// Whether this process still has the file open.
bool heldOpen(const std::string& path) {
    // Each entry of /proc/self/fd is a symlink to what that descriptor has open, so this only
    // works on Linux; the error_code overload yields an empty path for an entry it cannot read,
    // which then simply does not match.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(fd.path(), ignored) == path)
            return true;
    }
    // The match is an exact string comparison, so a path spelled differently from the link target
    // the kernel reports (relative, or through a symlink) is never found.
    return false;
}

void setModified(const std::string& path, const QDateTime& time) {
    // The first entry is the access time and the second the modification time; both get the whole
    // seconds of time with zero nanoseconds.
    const timespec times[2] = {{time.toSecsSinceEpoch(), 0}, {time.toSecsSinceEpoch(), 0}};
    // QCOMPARE returns only from this helper on failure, so the calling test records the failure
    // but keeps running.
    QCOMPARE(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

// Each private slot is a test that QTEST_MAIN runs in declaration order, and each _data slot
// supplies the rows for the slot of the same name.
class InfoFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void audioLabels_data();
    void audioLabels();
    void realAudio_data();
    void realAudio();
    void probeReadsABoundedPart_data();
    void probeReadsABoundedPart();
    void fileLabels_data();
    void fileLabels();
    void missingFileShowsWhatThePathSays();
    void onlyARegularFileHasASize_data();
    void onlyARegularFileHasASize();
    void bothTagsInWindows1250();
    void v1Genre_data();
    void v1Genre();
    void secondShowingForgetsTheFirst();
    void doubleClickClosesExceptOnAudioLabels();
    void infoButtonShowsModallyOnlyWithASong();

private:
    TInfoForm& show(AppFixture& f, const std::string& path);

    // Owns the folder holding typicalMp3_ for the whole run, so the shared file stays on disk
    // until every test is done.
    TempDir audio_;
    std::string typicalMp3_;
};

void InfoFormTest::initTestCase() {
    // The C library reads TZ only when tzset runs, so both steps are needed before any time is
    // formatted in UTC.
    qputenv("TZ", "UTC");
    tzset();
    // The default locale shapes the number and date texts that fileLabels and
    // onlyARegularFileHasASize expect.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    // 245 seconds in 2 channels, which shows as 4:05 and Stereo; an empty path means the file
    // could not be made.
    typicalMp3_ = TestFiles::audio(audio_, "typical.mp3", 245, 2);
    QVERIFY(!typicalMp3_.empty());
}

TInfoForm& InfoFormTest::show(AppFixture& f, const std::string& path) {
    // The path must be set before show(), because the labels are read as soon as this returns.
    f.app->currentSong().setPath(path);
    // This is the one form the app owns, so every call shows the same window again rather than a
    // new one.
    TInfoForm& w = *f.app->forms().InfoForm;
    w.show();
    return w;
}

// AudioProperties is given as {valid, bits per second, sample rate, channels, total seconds}. For
// example, 127999 bps shows as 127 kbps because it is divided and truncated, and 3725 s shows as
// 62:05 because lengths are given in minutes with no hour part.
void InfoFormTest::audioLabels_data() {
    QTest::addColumn<AudioProperties>("audio");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("typical") << AudioProperties{true, 128000, 44100, 2, 245}
                             << QStringList{QStringLiteral("BitRate: 128 kbps"),
                                            QStringLiteral("SampleRate: 44100 Hz"),
                                            QStringLiteral("Stereo"), QStringLiteral("4:05")};
    QTest::newRow("kbps truncated, mono, zero length")
        << AudioProperties{true, 127999, 22050, 1, 0}
        << QStringList{QStringLiteral("BitRate: 127 kbps"), QStringLiteral("SampleRate: 22050 Hz"),
                       QStringLiteral("Mono"), QStringLiteral("0:00")};
    // Six channels still show as Stereo: any count above one does.
    QTest::newRow("six channels, beyond an hour")
        << AudioProperties{true, 320000, 48000, 6, 3725}
        << QStringList{QStringLiteral("BitRate: 320 kbps"), QStringLiteral("SampleRate: 48000 Hz"),
                       QStringLiteral("Stereo"), QStringLiteral("62:05")};
    QTest::newRow("unknown bit rate, whole hour")
        << AudioProperties{true, 0, 8000, 2, 3720}
        << QStringList{QStringLiteral("BitRate: 0 kbps"), QStringLiteral("SampleRate: 8000 Hz"),
                       QStringLiteral("Stereo"), QStringLiteral("62:00")};
    // An invalid result blanks all four labels, even though the other fields hold values.
    QTest::newRow("not valid") << AudioProperties{false, 128000, 44100, 2, 245}
                               << QStringList(4, QString());
}

void InfoFormTest::audioLabels() {
    QFETCH(AudioProperties, audio);
    QFETCH(QStringList, texts);
    AppFixture f;
    f.probe.properties = audio;
    TempDir dir;
    // The file's content is never decoded here; only the fixture's preset properties reach the
    // labels.
    TInfoForm& w = show(f, dir.write("a.mp3", "not really audio"));
    QCOMPARE(audioTexts(w), texts);
    // The probe must be asked exactly once, and for this exact path.
    QCOMPARE(f.probe.probed, std::vector<std::string>{dir.file("a.mp3")});
}

void InfoFormTest::realAudio_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("texts");
    // Every real file here is sampled at 44100 Hz, so only bit rate, channels and length vary
    // between rows.
    const auto shown = [](const char* bitRate, const char* channels, const char* length) {
        return QStringList{QLatin1String(bitRate), QStringLiteral("SampleRate: 44100 Hz"),
                           QLatin1String(channels), QLatin1String(length)};
    };
    QTest::newRow("stereo MP3") << QStringLiteral("typical") << QString()
                                << shown("BitRate: 128 kbps", "Stereo", "4:05");
    QTest::newRow("mono MP3") << QStringLiteral("mono mp3") << QStringLiteral("m.mp3")
                              << shown("BitRate: 128 kbps", "Mono", "0:03");
    // 1411 kbps is 1,411,200 bps truncated, which equals 44100 × 2 × 16.
    QTest::newRow("WAV") << QStringLiteral("stereo wav") << QStringLiteral("s.wav")
                         << shown("BitRate: 1411 kbps", "Stereo", "0:03");
    // The same WAV bytes under an .mp3 name must give the same result, so the probe goes by
    // content and not by extension.
    QTest::newRow("WAV named .mp3") << QStringLiteral("stereo wav") << QStringLiteral("w.mp3")
                                    << shown("BitRate: 1411 kbps", "Stereo", "0:03");
    QTest::newRow("text named .mp3")
        << QStringLiteral("text") << QStringLiteral("t.mp3") << QStringList(4, QString());
    // A FIFO with no writer blocks a plain blocking open for reading, so this row finishes only if
    // probing does not wait on it.
    QTest::newRow("FIFO named .mp3")
        << QStringLiteral("fifo") << QStringLiteral("f.mp3") << QStringList(4, QString());
    QTest::newRow("1.2 GB of nothing named .mp3")
        << QStringLiteral("sparse") << QStringLiteral("big.mp3") << QStringList(4, QString());
}

void InfoFormTest::realAudio() {
    QFETCH(QString, content);
    QFETCH(QString, name);
    QFETCH(QStringList, texts);
    FfmpegAudioProbe probe;
    // The probe is declared before the fixture, so it is destroyed after it and the pointer given
    // to the platform never dangles.
    AppFixture f([&probe](Platform& platform) { platform.probe = &probe; });
    TempDir dir;
    std::string path =
        content == QStringLiteral("typical") ? typicalMp3_ : dir.file(name.toStdString());
    // The typical row matches no branch, because its file already exists. The stereo WAV is made
    // under its own name and then renamed, so it can carry an .mp3 name. resize_file grows an
    // empty file to 1.2e9 bytes without writing data.
    if (content == QStringLiteral("fifo"))
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    else if (content == QStringLiteral("text"))
        dir.write(name.toStdString(), std::string(20000, 'x'));
    else if (content == QStringLiteral("mono mp3"))
        QVERIFY(!TestFiles::audio(dir, name.toStdString(), 3, 1).empty());
    else if (content == QStringLiteral("stereo wav"))
        std::filesystem::rename(TestFiles::audio(dir, "made.wav", 3, 2), path);
    else if (content == QStringLiteral("sparse"))
        std::filesystem::resize_file(dir.write(name.toStdString(), ""), 1200000000);
    TInfoForm& w = show(f, path);
    QCOMPARE(audioTexts(w), texts);
    // After the form has shown the audio labels, the probe must no longer hold the file open.
    QVERIFY(!heldOpen(path));
}

namespace {

// Bytes this process has read so far, by any means.
std::int64_t bytesReadSoFar() {
    // Each line of /proc/self/io is a key ending in a colon, then a number. rchar counts bytes
    // passed through read calls, including those served from the page cache.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // Returns -1 when the file cannot be read or has no rchar line.
    return -1;
}

} // namespace

// sync is 32 MiB (32 << 20) of 0xFF bytes. tagged puts an ID3v2.3 tag with a 3 MiB TXXX frame in
// front of the shared song, and must still be found valid.
void InfoFormTest::probeReadsABoundedPart_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("valid");
    QTest::newRow("1.2 GB of nothing") << QStringLiteral("sparse") << false;
    QTest::newRow("32 MB of frame-sync-like bytes") << QStringLiteral("sync") << false;
    QTest::newRow("a song of four minutes") << QStringLiteral("typical") << true;
    QTest::newRow("the song behind a 3 MB tag") << QStringLiteral("tagged") << true;
}

// A large file that is not audio is probed in part, as a song is, and not read to its end.
void InfoFormTest::probeReadsABoundedPart() {
    QFETCH(QString, content);
    QFETCH(bool, valid);
    TempDir dir;
    std::string path = typicalMp3_;
    if (content == QStringLiteral("sparse"))
        std::filesystem::resize_file(path = dir.write("big.mp3", ""), 1200000000);
    else if (content == QStringLiteral("sync"))
        path = dir.write("sync.mp3", std::string(32 << 20, '\xff'));
    else if (content == QStringLiteral("tagged"))
        path = dir.write("tagged.mp3", id3v23({{"TXXX", std::string(3 << 20, 'x')}}) +
                                           TempDir::read(typicalMp3_));
    FfmpegAudioProbe probe;
    probe.probe(typicalMp3_); // the library is loaded, and reads its own files, only once
    // Only the second probe is measured, so the library's own one-time reads fall outside the
    // difference.
    const std::int64_t before = bytesReadSoFar();
    const AudioProperties properties = probe.probe(path);
    const std::int64_t read = bytesReadSoFar() - before;
    QCOMPARE(properties.valid, valid);
    // The tagged file must report the same 245 seconds as the plain song it wraps.
    if (valid)
        QCOMPARE(properties.totalSeconds, 245u);
    // The file's bytes, and /proc/self/io's own.
    QVERIFY2(read <= FfmpegAudioProbe::kReadLimit + 4096, qPrintable(QString::number(read)));
}

// Sizes are grouped with commas. A time at midnight shows the date alone; any other time adds the
// hours without a leading zero, the seconds and the zone. 3000000000 is above 2^31, so it checks a
// size that needs 64 bits.
void InfoFormTest::fileLabels_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QDateTime>("modified");
    QTest::addColumn<QString>("sizeText");
    QTest::addColumn<QString>("dateText");
    QTest::newRow("small, odd seconds")
        << qint64(999) << QDateTime(QDate(2021, 3, 4), QTime(13, 14, 17), Qt::UTC)
        << QStringLiteral("999 byte") << QStringLiteral("2021. 03. 04. 13:14:17 UTC");
    QTest::newRow("midnight") << qint64(4567890)
                              << QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::UTC)
                              << QStringLiteral("4,567,890 byte")
                              << QStringLiteral("1999. 12. 31.");
    QTest::newRow("beyond 2 GiB") << qint64(3000000000)
                                  << QDateTime(QDate(2024, 7, 1), QTime(0, 0, 2), Qt::UTC)
                                  << QStringLiteral("3000,000,000 byte")
                                  << QStringLiteral("2024. 07. 01. 0:00:02 UTC");
}

void InfoFormTest::fileLabels() {
    QFETCH(qint64, size);
    QFETCH(QDateTime, modified);
    QFETCH(QString, sizeText);
    QFETCH(QString, dateText);
    AppFixture f;
    TempDir dir;
    // The space in the name checks that the folder and file name labels split at the last slash
    // and not at a space.
    const std::string path = dir.write("Zene/a b.mp3", "");
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size)); // sparse
    // Resizing updates the modification time, so the time is set after the resize and not before.
    setModified(path, modified);
    TInfoForm& w = show(f, path);
    QCOMPARE(w.ElerLbl->text(), QString::fromStdString(dir.path() + "/Zene/"));
    QCOMPARE(w.FilenevLbl->text(), QStringLiteral("a b.mp3"));
    QCOMPARE(w.MeretLbl->text(), sizeText);
    QCOMPARE(w.DatumLbl->text(), dateText);
}

// With no file behind the path, the folder and name still come from the path text, the size, date
// and tags stay blank, and the window still opens.
void InfoFormTest::missingFileShowsWhatThePathSays() {
    AppFixture f;
    TempDir dir;
    TInfoForm& w = show(f, dir.file("gone.mp3"));
    QCOMPARE(w.ElerLbl->text(), QString::fromStdString(dir.path() + "/"));
    QCOMPARE(w.FilenevLbl->text(), QStringLiteral("gone.mp3"));
    QCOMPARE(w.MeretLbl->text(), QString());
    QCOMPARE(w.DatumLbl->text(), QString());
    QCOMPARE(tagTexts(w), QStringList(12, QString()));
    QVERIFY(w.isVisible());
}

void InfoFormTest::onlyARegularFileHasASize_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
}

// A folder or a FIFO has no size, so the size label shows -1 byte, while the date is still taken
// from its modification time.
void InfoFormTest::onlyARegularFileHasASize() {
    QFETCH(QString, kind);
    AppFixture f;
    TempDir dir;
    const std::string path = dir.file("odd.mp3");
    if (kind == QStringLiteral("fifo"))
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    else
        QVERIFY(std::filesystem::create_directory(path));
    setModified(path, QDateTime(QDate(2021, 3, 4), QTime(13, 14, 17), Qt::UTC));
    TInfoForm& w = show(f, path);
    QCOMPARE(w.MeretLbl->text(), QStringLiteral("-1 byte"));
    QCOMPARE(w.DatumLbl->text(), QStringLiteral("2021. 03. 04. 13:14:17 UTC"));
}

void InfoFormTest::bothTagsInWindows1250() {
    AppFixture f;
    TempDir dir;
    // The ID3v2.3 frames come first, then 1000 filler bytes, then the ID3v1 tag at the end, and
    // both tags must be read as Windows-1250. The COMM value starts with three letters and a NUL
    // that ends an empty description, and only the text after it is expected. TCON's (17)Rock must
    // show as Rock. TRCK and TCOM feed none of the twelve labels. The id3v1 arguments are title,
    // artist, album, year, comment, track and genre, as the expected order shows.
    const std::string path =
        dir.write("tagged.mp3", id3v23({{"TPE1", "\xC1rv\xEDzt\xFBr\xF5"},       // Árvíztűrő
                                        {"TIT2", "T\xFCk\xF6rf\xFAr\xF3g\xE9p"}, // Tükörfúrógép
                                        {"TALB", "Album 2"},
                                        {"TCON", "(17)Rock"},
                                        {"COMM", std::string("hun\0", 4) + "Megjegyz\xE9s 2"},
                                        {"TYER", "2002"},
                                        {"TRCK", "3"},
                                        {"TCOM", "Not shown"}}) +
                                    std::string(1000, '\xFF') +
                                    id3v1("C\xEDm",
                                          "El\xF5"
                                          "ad\xF3",
                                          "Album 1", "1999", "Megjegyz\xE9s 1", 7, 17));
    TInfoForm& w = show(f, path);
    QCOMPARE(tagTexts(w), QStringList({QStringLiteral("Előadó"), QStringLiteral("Cím"),
                                       QStringLiteral("Album 1"), QStringLiteral("Rock"),
                                       QStringLiteral("Megjegyzés 1"), QStringLiteral("1999"),
                                       QStringLiteral("Árvíztűrő"), QStringLiteral("Tükörfúrógép"),
                                       QStringLiteral("Album 2"), QStringLiteral("Rock"),
                                       QStringLiteral("Megjegyzés 2"), QStringLiteral("2002")}));
}

// Genre bytes 0 to 147 have names, and anything above 147 shows empty. The own spelling rows pin
// the exact text the form uses for that number.
void InfoFormTest::v1Genre_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QStringLiteral("Blues");
    QTest::newRow("92, own spelling") << 92 << QStringLiteral("Progressive Rock");
    QTest::newRow("123, own spelling") << 123 << QStringLiteral("Acapella");
    QTest::newRow("146, own spelling") << 146 << QStringLiteral("Jpop");
    QTest::newRow("147, last") << 147 << QStringLiteral("Synthpop");
    QTest::newRow("148, beyond") << 148 << QString();
    QTest::newRow("255, none") << 255 << QString();
}

void InfoFormTest::v1Genre() {
    QFETCH(int, genre);
    QFETCH(QString, name);
    AppFixture f;
    TempDir dir;
    // 500 zero bytes of body, then the ID3v1 tag as the last bytes of the file. The genre byte is
    // cast because the helper takes one unsigned byte.
    const std::string path =
        dir.write("g.mp3", std::string(500, '\0') +
                               id3v1("t", "a", "", "", "", 0, static_cast<std::uint8_t>(genre)));
    QCOMPARE(show(f, path).V1StilusLbl->text(), name);
}

void InfoFormTest::secondShowingForgetsTheFirst() {
    AppFixture f;
    TempDir dir;
    f.probe.properties = {true, 128000, 44100, 2, 245};
    const std::string first =
        dir.write("first.mp3", id3v23({{"TIT2", "One"}, {"TPE1", "Someone"}}) +
                                   id3v1("One", "Someone", "A", "2000", "c", 1, 1));
    TInfoForm& w = show(f, first);
    QCOMPARE(w.V2CimLbl->text(), QStringLiteral("One"));
    // The same window is closed and shown again for another file, so nothing from the first song
    // may survive in its labels.
    w.close();
    // The default properties must show as four blank audio labels.
    f.probe.properties = {};
    const std::string second = dir.write("second.mp3", "no tags here");
    show(f, second);
    QCOMPARE(audioTexts(w), QStringList(4, QString()));
    QCOMPARE(tagTexts(w), QStringList(12, QString()));
    QCOMPARE(w.FilenevLbl->text(), QStringLiteral("second.mp3"));
    // The text no tags here is 12 bytes long.
    QCOMPARE(w.MeretLbl->text(), QStringLiteral("12 byte"));
}

void InfoFormTest::doubleClickClosesExceptOnAudioLabels() {
    AppFixture f;
    TempDir dir;
    TInfoForm& w = show(f, dir.write("a.mp3", "x"));
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    // Every label must be 13 px bold, and a double-click on any label except the four audio ones
    // closes the window.
    QCOMPARE(labels.size(), 16 + 20 + 2); // captions, values, panels
    for (QLabel* label : labels) {
        QCOMPARE(label->font().pixelSize(), 13);
        QVERIFY(label->font().bold());
        const bool audio = label == w.sLabel16 || label == w.sLabel17 || label == w.sLabel18 ||
                           label == w.sLabel19;
        // Each pass reopens the window, because the previous double-click may have closed it.
        w.show();
        // At the left end: the wide date label lies partly under two audio labels.
        QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(2, label->height() / 2));
        QVERIFY2(w.isVisible() == audio, qPrintable(label->objectName() + label->text()));
    }
    w.show();
    // A double-click on the window itself, away from the labels, closes it too.
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(760, 450)); // the bare window
    QVERIFY(!w.isVisible());
}

void InfoFormTest::infoButtonShowsModallyOnlyWithASong() {
    AppFixture f;
    TInfoForm& w = *f.app->forms().InfoForm;
    // With no current song, the button neither probes nor shows the form.
    QTest::mouseClick(f.controls().InfoBtn, Qt::LeftButton);
    QVERIFY(f.probe.probed.empty());
    QVERIFY(!w.isVisible());

    TempDir dir;
    f.app->currentSong().setPath(dir.write("a.mp3", "x"));
    bool shownModally = false;
    // The button shows the form modally and does not return until the form closes, so this
    // zero-delay timer fires inside the modal loop, records whether the form is the active modal
    // widget, and closes it; without the close, the click would never return.
    QTimer::singleShot(0, &w, [&] {
        shownModally = QApplication::activeModalWidget() == &w;
        w.close();
    });
    QTest::mouseClick(f.controls().InfoBtn, Qt::LeftButton);
    QVERIFY(shownModally);
    // Opening with a song probes it exactly once.
    QCOMPARE(f.probe.probed.size(), 1u);
}

// The Q_OBJECT class is declared in this .cpp file, so its moc output has to be included here.
QTEST_MAIN(InfoFormTest)
#include "tst_infoform.moc"

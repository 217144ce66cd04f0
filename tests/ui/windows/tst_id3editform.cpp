/*
 * Tests the ID3 tag editor form on real MP3 files. Silent audio made by ffmpeg is tagged by a
 * mutagen script, and each result is checked both with mutagen and with the program's own TID3v1
 * and TID3v2 classes. initTestCase builds one untagged and one tagged master file. Each test works
 * on a fresh copy, so no test sees another's writes. Editor bundles an application fixture with
 * its editor form: read() makes a path the current song, shows the form and clicks Button1 to load
 * the tags, and save() clicks SaveButton. Error, warning and plain boxes are collected by the
 * fixture and compared by text and kind.
 */
#include "TestFiles.h"
#include "support/AppFixture.h"
#include "tags/TID3v1.h"
#include "tags/TID3v2.h"
#include "tags/TagText.h"
#include "widgets/Look.h"
#include "widgets/PathLabel.h"
#include "widgets/SkinButton.h"
#include "windows/TId3EditForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPython = QStringLiteral("/usr/bin/python3");

// WINDOWS_TEST_DIR is a string literal given at build time, so it joins the "/" literal at compile
// time.
QString script(const char* name) {
    return QStringLiteral(WINDOWS_TEST_DIR "/") + QLatin1String(name);
}

// Each output line is "key=value", and section() splits at the first '=' only, so values may
// contain '='. A failed run gives a lone "error" entry, so every expected key is then missing and
// the comparisons fail.
QMap<QString, QString> mutagenRead(const std::string& path) {
    QByteArray output;
    if (!TestFiles::run(kPython, {script("mutagen_read.py"), QString::fromStdString(path)},
                        &output))
        return {{QStringLiteral("error"), QStringLiteral("mutagen failed")}};
    QMap<QString, QString> frames;
    for (const QString& line :
         QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        frames.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return frames;
}

// Gives text in the byte form that the tag classes return, for comparison with their getters.
std::string utf8To1250(const char* text) {
    return TagText::fromUtf8(text);
}

QStringList texts(const QList<QLineEdit*>& edits) {
    QStringList list;
    for (const QLineEdit* edit : edits)
        list.append(edit->text());
    return list;
}

} // namespace

class Id3EditFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void genreListFilledOnce();
    void closingGivesId3BtnItsLookBack_data();
    void closingGivesId3BtnItsLookBack();
    void titleScrolls();
    void readsBothTagsOfAnotherWriter();
    void editedTagsReachTheFile();
    void onlyV2Tag();
    void uncheckingV2RemovesIt();
    void genreNumbers_data();
    void genreNumbers();
    void trackNumbers_data();
    void trackNumbers();
    void badV2TrackLeavesV1Written();
    void readOnlyWarnings_data();
    void readOnlyWarnings();
    void saveNeedsAReadOfTheTitledSong();
    void showingKeepsBoxesAndStates();
    void failedSaveIsTold_data();
    void failedSaveIsTold();
    void uneditedFieldsKeepTheirFrames();
    void saveCaptionStandsRightBesideItsPicture();

private:
    struct Editor {
        AppFixture f;
        TId3EditForm& w;
        // f is declared before w, so the fixture exists when w is bound to its form.
        Editor() : w(*f.app->forms().Id3EditForm) {}
        // Shows the editor for the song (non-modally, so the test can go on) and reads it.
        void read(const std::string& path) {
            f.app->currentSong().setPath(path);
            w.show();
            QTest::mouseClick(w.Button1, Qt::LeftButton);
        }
        void save() { QTest::mouseClick(w.SaveButton, Qt::LeftButton); }
    };

    // Copies the tagged or untagged master to name in dir_, replacing any earlier copy so data
    // rows can reuse a name.
    std::string copy(const std::string& name, bool tagged = false);

    TempDir dir_;
    std::string plain_;
    std::string tagged_;
};

void Id3EditFormTest::initTestCase() {
    // One second of stereo silence with no tags.
    plain_ = TestFiles::audio(dir_, "plain.mp3", 1, 2);
    QVERIFY(!plain_.empty());
    tagged_ = dir_.file("tagged.mp3");
    std::filesystem::copy_file(plain_, tagged_);
    // tagged_ gets both an ID3v1 and an ID3v2 tag from the mutagen script; the later tests expect
    // its title to read as "Cím".
    QVERIFY(TestFiles::run(kPython, {script("mutagen_write.py"), QString::fromStdString(tagged_)}));
}

std::string Id3EditFormTest::copy(const std::string& name, bool tagged) {
    const std::string path = dir_.file(name);
    std::filesystem::copy_file(tagged ? tagged_ : plain_, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

void Id3EditFormTest::genreListFilledOnce() {
    Editor e;
    for (int showing = 0; showing < 2; ++showing) {
        e.read(copy("g.mp3"));
        e.w.close();
    }
    // Two showings must not fill the list twice: 148 genres plus one empty entry at index 148.
    QCOMPARE(e.w.Genrebox->count(), 149);
    QCOMPARE(e.w.Genrebox->itemText(0), QStringLiteral("Blues"));
    // The entry's spelling is the one the list itself holds.
    QCOMPARE(e.w.Genrebox->itemText(92), QStringLiteral("Progessive Rock"));
    QCOMPARE(e.w.Genrebox->itemText(147), QStringLiteral("Synthpop"));
    QCOMPARE(e.w.Genrebox->itemText(148), QString());
    QVERIFY(!e.w.Genrebox->isEditable());
}

void Id3EditFormTest::closingGivesId3BtnItsLookBack_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Kilépés button") << 0;
    QTest::newRow("title bar's close button") << 1;
    QTest::newRow("Esc") << 2;
}

void Id3EditFormTest::closingGivesId3BtnItsLookBack() {
    QFETCH(int, way);
    Editor e;
    // With no current song the button opens nothing.
    QTest::mouseClick(e.f.controls().Id3Btn, Qt::LeftButton); // no song: nothing opens
    QVERIFY(!e.w.isVisible());

    e.f.app->currentSong().setPath(copy("a.mp3"));
    QString lookWhileOpen;
    bool modal = false;
    // The zero timer fires inside the modal loop started by the click below. It records the
    // button's look while the form is open and whether the form is the modal widget, then closes
    // the form by the row's way.
    QTimer::singleShot(0, &e.w, [&] {
        lookWhileOpen = Look::of(e.f.controls().Id3Btn);
        modal = QApplication::activeModalWidget() == &e.w;
        if (way == 0)
            QTest::mouseClick(e.w.ExitButton, Qt::LeftButton);
        else if (way == 1)
            e.w.close();
        else
            QTest::keyClick(&e.w, Qt::Key_Escape);
    });
    QTest::mouseClick(e.f.controls().Id3Btn, Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(lookWhileOpen, QStringLiteral("BUTTON_HUGE"));
    // Closing by any of the three ways restores the button's look.
    QCOMPARE(Look::of(e.f.controls().Id3Btn), QStringLiteral("TABRIGHT"));
    QVERIFY(!e.w.isVisible());
}

void Id3EditFormTest::titleScrolls() {
    Editor e;
    // Timer1 ticks every 200 ms, and only while the form is shown.
    QCOMPARE(e.w.Timer1->interval(), 200);
    QVERIFY(!e.w.Timer1->isActive());
    e.f.app->currentSong().setPath("/z/ő.mp3");
    e.w.show();
    QVERIFY(e.w.Timer1->isActive());
    // The title is the path followed by a padding of blanks and dots.
    const QString title = QStringLiteral("/z/ő.mp3   .....    ");
    QCOMPARE(e.w.windowTitle(), title);
    // Each tick moves the first character to the end.
    e.w.Timer1Timer();
    QCOMPARE(e.w.windowTitle(), QStringLiteral("z/ő.mp3   .....    /"));
    // One tick was done above, so title.size() ticks in all bring the 20-character title round to
    // its start.
    for (qsizetype i = 1; i < title.size(); ++i)
        e.w.Timer1Timer();
    QCOMPARE(e.w.windowTitle(), title);
    e.w.hide();
    QVERIFY(!e.w.Timer1->isActive());
}

void Id3EditFormTest::readsBothTagsOfAnotherWriter() {
    Editor e;
    e.read(copy("both.mp3", true));
    QVERIFY(e.f.boxes.shown().isEmpty());
    QVERIFY(e.w.v1exist->isChecked());
    QVERIFY(e.w.v2exist->isChecked());
    // The ID3v1 comment field is empty.
    QCOMPARE(
        texts({e.w.Trackv1, e.w.Titlev1, e.w.Artistv1, e.w.Albumv1, e.w.Yearv1, e.w.Commentv1}),
        QStringList({QStringLiteral("7"), QStringLiteral("Cím"), QStringLiteral("Énekes"),
                     QStringLiteral("Lemez"), QStringLiteral("1999"), QString()}));
    // Genre 17 in the file selects entry 17 in the list.
    QCOMPARE(e.w.Genrebox->currentIndex(), 17);
    QCOMPARE(texts({e.w.Trackv2, e.w.Titlev2, e.w.Artistv2, e.w.Albumv2, e.w.Commentv2, e.w.Yearv2,
                    e.w.Genrev2, e.w.Composer, e.w.Copyright, e.w.URL, e.w.Encoded}),
             QStringList({QStringLiteral("7"), QStringLiteral("Cím"), QStringLiteral("Énekes"),
                          QStringLiteral("Lemez"), QStringLiteral("Jó"), QStringLiteral("1999"),
                          QStringLiteral("Rock"), QStringLiteral("Composer A"),
                          QStringLiteral("2000 Kiadó"), QStringLiteral("http://example.org/"),
                          QStringLiteral("LAME")}));
    QVERIFY(e.w.SaveButton->isEnabled());
}

void Id3EditFormTest::editedTagsReachTheFile() {
    Editor e;
    const std::string path = copy("edit.mp3", true);
    e.read(path);
    // 31 characters are typed, but the edit holds only the 30 that an ID3v1 title field holds.
    QTest::keyClicks(e.w.Titlev1, QStringLiteral("!123456789012345678901234567890"));
    QCOMPARE(e.w.Titlev1->text().size(), 30); // the edit keeps to the field's size
    e.w.Titlev1->setText(QStringLiteral("Tükörfúrógép"));
    e.w.Trackv1->setText(QStringLiteral("5"));
    e.w.Yearv1->setText(QStringLiteral("2001"));
    e.w.Genrebox->setCurrentIndex(92);
    e.w.Titlev2->setText(QStringLiteral("Árvíztűrő tükörfúrógép"));
    // 300 does not fit the byte that keeps the number, so the file holds 300 mod 256 = 44.
    e.w.Trackv2->setText(QStringLiteral("300"));
    e.w.Composer->setText(QStringLiteral("Szerző B"));
    e.w.Copyright->setText(QStringLiteral("(c) Ő"));
    e.save();
    QVERIFY(e.f.boxes.shown().isEmpty());

    const QMap<QString, QString> read = mutagenRead(path);
    QCOMPARE(read.value(QStringLiteral("version")), QStringLiteral("2.3"));
    QCOMPARE(read.value(QStringLiteral("TIT2")), QStringLiteral("Árvíztűrő tükörfúrógép"));
    // The artist, comment and URL frames below were left unedited and must keep the tagged file's
    // values.
    QCOMPARE(read.value(QStringLiteral("TRCK")), QStringLiteral("44"));
    QCOMPARE(read.value(QStringLiteral("TCOM")), QStringLiteral("Szerző B"));
    QCOMPARE(read.value(QStringLiteral("TCOP")), QStringLiteral("(c) Ő"));
    QCOMPARE(read.value(QStringLiteral("TPE1")), QStringLiteral("Énekes"));
    QCOMPARE(read.value(QStringLiteral("COMM")), QStringLiteral("Jó"));
    QCOMPARE(read.value(QStringLiteral("WXXX")), QStringLiteral("http://example.org/"));
    // mutagen's reader prints the ID3v1 record under "v1." keys. The genre list index goes to the
    // file as the genre number.
    QCOMPARE(read.value(QStringLiteral("v1.TIT2")), QStringLiteral("Tükörfúrógép"));
    QCOMPARE(read.value(QStringLiteral("v1.TRCK")), QStringLiteral("5"));
    QCOMPARE(read.value(QStringLiteral("v1.TYER")), QStringLiteral("2001"));
    QCOMPARE(read.value(QStringLiteral("v1.TCON")), QStringLiteral("92"));

    TID3v1 v1;
    v1.LoadTag(path);
    QCOMPARE(v1.Title(), utf8To1250("Tükörfúrógép"));
    QCOMPARE(v1.GenreID(), 92);
    TID3v2 v2;
    v2.LoadTag(path);
    QCOMPARE(v2.Title(), utf8To1250("Árvíztűrő tükörfúrógép"));
    QCOMPARE(v2.Track(), 44);
    QCOMPARE(v2.Copyright(), utf8To1250("(c) Ő"));

    e.w.close();
    e.read(path);
    // Reading the saved file again shows what was written.
    QCOMPARE(texts({e.w.Titlev1, e.w.Trackv1, e.w.Titlev2, e.w.Trackv2, e.w.Composer}),
             QStringList({QStringLiteral("Tükörfúrógép"), QStringLiteral("5"),
                          QStringLiteral("Árvíztűrő tükörfúrógép"), QStringLiteral("44"),
                          QStringLiteral("Szerző B")}));
    QCOMPARE(e.w.Genrebox->currentText(), QStringLiteral("Progessive Rock"));
}

void Id3EditFormTest::onlyV2Tag() {
    Editor e;
    const std::string path = copy("v2only.mp3", true);
    // Leaves only the ID3v2 tag.
    TID3v1().RemoveTag(path);
    e.read(path);
    QVERIFY(!e.w.v1exist->isChecked());
    // Without an ID3v1 tag, its fields and the genre list are disabled.
    QVERIFY(!e.w.Titlev1->isEnabled() && !e.w.Genrebox->isEnabled() && !e.w.Trackv1->isEnabled());
    QVERIFY(e.w.Titlev2->isEnabled());
    // Checking v1exist enables the ID3v1 fields so a new record can be written.
    e.w.v1exist->click();
    QVERIFY(e.w.Titlev1->isEnabled() && e.w.Genrebox->isEnabled() && e.w.Commentv1->isEnabled());
    e.w.Titlev1->setText(QStringLiteral("Új"));
    e.w.Trackv1->setText(QStringLiteral("1"));
    e.w.Genrebox->setCurrentIndex(13);
    e.save();
    const QMap<QString, QString> read = mutagenRead(path);
    QCOMPARE(read.value(QStringLiteral("v1.TIT2")), QStringLiteral("Új"));
    QCOMPARE(read.value(QStringLiteral("v1.TCON")), QStringLiteral("13"));
    // The ID3v2 title is left as it was read.
    QCOMPARE(read.value(QStringLiteral("TIT2")), QStringLiteral("Cím"));
}

void Id3EditFormTest::uncheckingV2RemovesIt() {
    Editor e;
    const std::string path = copy("nov2.mp3", true);
    e.read(path);
    // Unchecking v2exist empties and disables every ID3v2 field.
    e.w.v2exist->click();
    QCOMPARE(texts({e.w.Titlev2, e.w.Composer, e.w.URL}), QStringList(3, QString()));
    QVERIFY(!e.w.Titlev2->isEnabled() && !e.w.Encoded->isEnabled());
    e.w.Albumv1->setText(QStringLiteral("Másik"));
    e.save();
    const QMap<QString, QString> read = mutagenRead(path);
    // After saving, the file has no ID3v2 tag, so mutagen reports no version. The ID3v1 record is
    // still written.
    QVERIFY(!read.contains(QStringLiteral("version")));
    QCOMPARE(read.value(QStringLiteral("v1.TALB")), QStringLiteral("Másik"));
    QCOMPARE(read.value(QStringLiteral("v1.TIT2")), QStringLiteral("Cím"));
}

void Id3EditFormTest::genreNumbers_data() {
    QTest::addColumn<int>("inFile");
    QTest::addColumn<int>("chosen"); // -2: left as read
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("written");
    // A number the list cannot show selects nothing, and saving then writes 255, so 200 also
    // becomes 255. The empty entry writes its own index, 148.
    QTest::newRow("255 read: nothing selected, 255 back") << 255 << -2 << -1 << 255;
    QTest::newRow("beyond the list, 200") << 200 << -2 << -1 << 255;
    QTest::newRow("the empty entry gives 148") << 17 << 148 << 17 << 148;
    QTest::newRow("147 kept") << 147 << -2 << 147 << 147;
}

void Id3EditFormTest::genreNumbers() {
    QFETCH(int, inFile);
    QFETCH(int, chosen);
    QFETCH(int, shown);
    QFETCH(int, written);
    Editor e;
    const std::string path = copy("genre.mp3");
    TID3v1 tag;
    tag.SetTitle("x");
    // The record is written directly with TID3v1, with a title and the row's genre number.
    tag.SetGenreID(static_cast<std::uint8_t>(inFile));
    QVERIFY(tag.SaveTag(path));
    e.read(path);
    QCOMPARE(e.w.Genrebox->currentIndex(), shown);
    // −2 means the selection is left as read.
    if (chosen != -2)
        e.w.Genrebox->setCurrentIndex(chosen);
    e.save();
    tag.LoadTag(path);
    QCOMPARE(int(tag.GenreID()), written);
}

void Id3EditFormTest::trackNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored"); // -1: the error box, the tag not written
    // Rules for the track field: empty gives 0; a value is kept to its low byte; blanks and a sign
    // may lead; "$", "x" and "0x" mark hex; anything past the signed 32-bit range, a trailing
    // blank, a fraction or a lone sign is refused.
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("300 keeps its low byte") << QStringLiteral("300") << 44;
    QTest::newRow("-1") << QStringLiteral("-1") << 255;
    QTest::newRow("leading blanks and sign") << QStringLiteral("  +12") << 12;
    QTest::newRow("dollar hex") << QStringLiteral("$1F") << 31;
    QTest::newRow("x hex") << QStringLiteral("x10") << 16;
    QTest::newRow("0x hex") << QStringLiteral("0XfF") << 255;
    // 2147483647 is 0x7FFFFFFF, whose low byte is 255.
    QTest::newRow("largest") << QStringLiteral("2147483647") << 255;
    // 0xFFFFFF02 keeps its low byte, 2.
    QTest::newRow("32-bit hex") << QStringLiteral("$FFFFFF02") << 2;
    QTest::newRow("too large") << QStringLiteral("2147483648") << -1;
    QTest::newRow("letter") << QStringLiteral("x") << -1;
    QTest::newRow("blank after") << QStringLiteral("7 ") << -1;
    QTest::newRow("fraction") << QStringLiteral("1.5") << -1;
    QTest::newRow("sign alone") << QStringLiteral("-") << -1;
}

void Id3EditFormTest::trackNumbers() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    Editor e;
    const std::string path = copy("track.mp3", true);
    const std::string before = TempDir::read(path);
    e.read(path);
    e.w.Trackv1->setText(typed);
    e.w.Titlev1->setText(QStringLiteral("changed"));
    e.save();
    // A refused number gives one error box that quotes the text. The file stays unchanged byte for
    // byte, and the field keeps what was typed.
    if (stored < 0) {
        QCOMPARE(e.f.boxes.texts(), QStringList(QLatin1Char('\'') + typed +
                                                QStringLiteral("' nem érvényes egész szám.")));
        QCOMPARE(e.f.boxes.shown().front().kind, MessageBoxes::Kind::Error);
        QVERIFY(TempDir::read(path) == before);
        QCOMPARE(e.w.Trackv1->text(), typed);
        return;
    }
    QVERIFY(e.f.boxes.shown().isEmpty());
    TID3v1 tag;
    tag.LoadTag(path);
    QCOMPARE(int(tag.Track()), stored);
    QCOMPARE(tag.Title(), std::string("changed"));
}

void Id3EditFormTest::badV2TrackLeavesV1Written() {
    Editor e;
    const std::string path = copy("badv2.mp3", true);
    e.read(path);
    e.w.Titlev1->setText(QStringLiteral("written"));
    e.w.Titlev2->setText(QStringLiteral("not written"));
    // An ID3v2 track with a total is refused as a number.
    e.w.Trackv2->setText(QStringLiteral("7/12"));
    e.save();
    // The ID3v1 record is still saved, while the ID3v2 tag keeps its old title.
    QCOMPARE(e.f.boxes.texts(), QStringList(QStringLiteral("'7/12' nem érvényes egész szám.")));
    const QMap<QString, QString> read = mutagenRead(path);
    QCOMPARE(read.value(QStringLiteral("v1.TIT2")), QStringLiteral("written"));
    QCOMPARE(read.value(QStringLiteral("TIT2")), QStringLiteral("Cím"));
}

void Id3EditFormTest::readOnlyWarnings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QStringList>("warnings");
    // The two warnings that a read can give.
    const QString readOnly = QStringLiteral(
        " A file-t csak olvasni lehet !\r\r Lehet, hogy lejátszás alatt van vagy írásvédett ? ");
    const QString wav = QStringLiteral(" A Wav file-nak nincs Id3 TAG-ja ! ");
    QTest::newRow("writable") << QStringLiteral("ok.mp3") << false << QStringList();
    QTest::newRow("the player's file")
        << QStringLiteral("playing.mp3") << true << QStringList(readOnly);
    QTest::newRow("missing") << QStringLiteral("missing.mp3") << false << QStringList(readOnly);
    QTest::newRow("FIFO") << QStringLiteral("pipe.mp3") << false << QStringList(readOnly);
    QTest::newRow(".wav") << QStringLiteral("a.wav") << false << QStringList(wav);
    // The WAV check on reading is case-sensitive.
    QTest::newRow(".WAV is not matched") << QStringLiteral("b.WAV") << false << QStringList();
    // A playing WAV file gets both warnings, the read-only one first.
    QTest::newRow("playing .wav") << QStringLiteral("c.wav") << true
                                  << QStringList({readOnly, wav});
}

void Id3EditFormTest::readOnlyWarnings() {
    QFETCH(QString, name);
    QFETCH(bool, playing);
    QFETCH(QStringList, warnings);
    Editor e;
    TempDir dir;
    std::string path = dir.file(name.toStdString());
    // Each row makes its own kind of file: a WAV via ffmpeg, a FIFO, nothing at all for the
    // missing file, or a copy of the tagged file.
    if (name.endsWith(QLatin1String("wav"), Qt::CaseInsensitive))
        path = TestFiles::audio(dir, name.toStdString(), 1, 1);
    else if (name == QStringLiteral("pipe.mp3"))
        QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    else if (name != QStringLiteral("missing.mp3"))
        std::filesystem::copy_file(tagged_, path);
    // An empty path here means that ffmpeg failed.
    QVERIFY(!path.empty());
    // Makes the player hold the file, which the editor then treats as read-only.
    if (playing)
        e.f.player.setFileName(path);
    e.read(path);
    QCOMPARE(e.f.boxes.texts(), warnings);
    for (const auto& box : e.f.boxes.shown())
        QCOMPARE(box.kind, MessageBoxes::Kind::Warning);
    // Any warning disables saving.
    QCOMPARE(e.w.SaveButton->isEnabled(), warnings.isEmpty());
    if (name == QStringLiteral("playing.mp3")) // what can be read is still shown
        QCOMPARE(e.w.Titlev2->text(), QStringLiteral("Cím"));
}

void Id3EditFormTest::saveNeedsAReadOfTheTitledSong() {
    Editor e;
    const std::string first = copy("first.mp3", true);
    const std::string second = copy("second.mp3", true);
    const std::string firstBefore = TempDir::read(first);
    const std::string secondBefore = TempDir::read(second);

    // Save before any read must write nothing.
    e.f.app->currentSong().setPath(first); // before any read at all
    e.w.show();
    e.save();
    e.w.close();

    // After a read of one song, a new showing for another song without a read must not save either
    // file.
    e.read(first); // a read, then a new showing for another song
    e.w.v1exist->click();
    e.w.close();
    e.f.app->currentSong().setPath(second);
    e.w.show();
    e.save();
    QVERIFY(TempDir::read(first) == firstBefore);
    QVERIFY(TempDir::read(second) == secondBefore);

    // Only a read of the titled song lets save write, and only to that file.
    QTest::mouseClick(e.w.Button1, Qt::LeftButton);
    e.w.Titlev2->setText(QStringLiteral("Második"));
    e.save();
    QVERIFY(TempDir::read(first) == firstBefore);
    QCOMPARE(mutagenRead(second).value(QStringLiteral("TIT2")), QStringLiteral("Második"));
}

void Id3EditFormTest::showingKeepsBoxesAndStates() {
    Editor e;
    const std::string path = copy("v1gone.mp3", true);
    TID3v1().RemoveTag(path);
    e.f.player.setFileName(path);
    e.read(path);
    e.w.close();
    // Drops the read-only warning from the read, so any box counted below comes from the new
    // showing.
    e.f.boxes.clear();
    // A new showing without a read keeps the check boxes and the enabled states from the last
    // read. It empties the text fields and selects the empty genre entry, and it gives no warning.
    e.w.show();
    QVERIFY(!e.w.v1exist->isChecked());
    QVERIFY(e.w.v2exist->isChecked());
    QVERIFY(!e.w.Titlev1->isEnabled());
    QVERIFY(!e.w.SaveButton->isEnabled());
    QCOMPARE(texts({e.w.Titlev2, e.w.Composer}), QStringList(2, QString()));
    QCOMPARE(e.w.Genrebox->currentIndex(), 148);
    QVERIFY(e.f.boxes.shown().isEmpty());
}

// Makes a file unwritable for the time of one scope: immutable where the tests run as root (who
// may write any file), read-only with its folder otherwise.
class ReadOnly {
public:
    explicit ReadOnly(const std::string& path) : path_(path) {
        // Root may write any file, so the immutable flag is set. The file and its folder are also
        // made unwritable, so neither an in-place rewrite nor a new file in the folder can
        // succeed.
        if (::geteuid() == 0)
            TestFiles::run(QStringLiteral("chattr"), {QStringLiteral("+i"), qPath()});
        ::chmod(path.c_str(), 0444);
        ::chmod(folder().c_str(), 0555);
    }
    // Undoes the steps in reverse order, so the file can be replaced and removed again afterwards.
    ~ReadOnly() {
        ::chmod(folder().c_str(), 0755);
        ::chmod(path_.c_str(), 0644);
        if (::geteuid() == 0)
            TestFiles::run(QStringLiteral("chattr"), {QStringLiteral("-i"), qPath()});
    }

private:
    QString qPath() const { return QString::fromStdString(path_); }
    std::string folder() const { return std::filesystem::path(path_).parent_path(); }
    std::string path_;
};

// Limits the size of files this process writes for the time of one scope, as a full disk would.
class SizeLimit {
public:
    // Lowers the soft file-size limit and keeps the hard one. With SIGXFSZ ignored, a write past
    // the limit fails with an error instead of ending the process.
    explicit SizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, old_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts the old limit back.
    ~SizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

void Id3EditFormTest::failedSaveIsTold_data() {
    QTest::addColumn<QString>("restriction");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only file")
        << QStringLiteral("read-only") << QStringLiteral("nincs hozzá jogosultság");
    QTest::newRow("full disk") << QStringLiteral("size limit") << QStringLiteral("túl nagy a fájl");
}

void Id3EditFormTest::failedSaveIsTold() {
    QFETCH(QString, restriction);
    QFETCH(QString, reason);
    Editor e;
    TempDir dir;
    const std::string path = dir.file("song.mp3");
    std::filesystem::copy_file(tagged_, path);
    e.read(path);
    e.w.Titlev1->setText(QStringLiteral("Új"));
    e.w.Titlev2->setText(QStringLiteral("Új cím"));
    // The file's bytes before the save, for checking that a failed save leaves it untouched.
    const std::string before = TempDir::read(path);
    {
        // Only one restriction is made, and both end at the closing brace, before the retry below.
        std::optional<ReadOnly> readOnly;
        std::optional<SizeLimit> sizeLimit;
        if (restriction == QStringLiteral("read-only"))
            readOnly.emplace(path);
        else
            sizeLimit.emplace(before.size() / 2);
        e.save();
    }
    QVERIFY(TempDir::read(path) == before);
    // No backup file may be left beside the song.
    QVERIFY(!std::filesystem::exists(path + "~"));
    // The ID3v2 tag is always rewritten whole, so it always fails here; the ID3v1 record may
    // still fit.
    QVERIFY(!e.f.boxes.shown().isEmpty());
    // The last box names the file and the reason that the ID3v2 tag could not be saved.
    const QString last = QStringLiteral("Nem sikerült menteni a(z) „") +
                         QString::fromStdString(path) + QStringLiteral("” ID3v2 tag-jét: ") +
                         reason + QLatin1Char('.');
    QCOMPARE(e.f.boxes.texts().last(), last);
    for (const auto& box : e.f.boxes.shown())
        QCOMPARE(box.kind, MessageBoxes::Kind::Error);
    // A failed save leaves the edited text in place for another try.
    QCOMPARE(e.w.Titlev2->text(), QStringLiteral("Új cím"));

    e.f.boxes.clear();
    // With the restriction lifted, saving again must succeed and tell nothing.
    e.save(); // the user tries again once the file can be written
    QVERIFY(e.f.boxes.shown().isEmpty());
    QCOMPARE(mutagenRead(path).value(QStringLiteral("TIT2")), QStringLiteral("Új cím"));
}

void Id3EditFormTest::uneditedFieldsKeepTheirFrames() {
    Editor e;
    TempDir dir;
    const std::string path = dir.file("song.mp3");
    std::filesystem::copy_file(plain_, path);
    // A title Windows-1250 cannot show, a track total and a described comment in another
    // language: none of them is what a new frame from the fields would hold.
    const char* tagging = R"(
import sys
from mutagen.id3 import ID3, TIT2, TRCK, COMM, APIC
t = ID3()
t.add(TIT2(encoding=1, text='日本の歌'))
t.add(TRCK(encoding=0, text='3/12'))
t.add(COMM(encoding=1, lang='hun', desc='leírás', text='Megjegyzés'))
t.add(APIC(encoding=0, mime='image/png', type=3, desc='', data=b'picture'))
t.save(sys.argv[1], v2_version=4)
)";
    // Runs the script with -c, with the path as sys.argv[1]; it writes an ID3v2.4 tag.
    QVERIFY(TestFiles::run(
        kPython, {QStringLiteral("-c"), QString::fromUtf8(tagging), QString::fromStdString(path)}));
    e.read(path);
    // The title cannot be shown in the fields' encoding, so it appears as question marks.
    QCOMPARE(e.w.Titlev2->text(), QStringLiteral("????"));
    e.w.Yearv2->setText(QStringLiteral("1999"));
    e.save();
    QVERIFY(e.f.boxes.shown().isEmpty());

    const QMap<QString, QString> read = mutagenRead(path);
    // The tag is rewritten as ID3v2.3.
    QCOMPARE(read.value(QStringLiteral("version")), QStringLiteral("2.3"));
    // The unedited title, track total, described comment and picture come back as the script wrote
    // them. Only the year is new.
    QCOMPARE(read.value(QStringLiteral("TIT2")), QStringLiteral("日本の歌"));
    QCOMPARE(read.value(QStringLiteral("TRCK")), QStringLiteral("3/12"));
    QCOMPARE(read.value(QStringLiteral("TYER")), QStringLiteral("1999"));
    QCOMPARE(read.value(QStringLiteral("COMM")), QStringLiteral("Megjegyzés"));
    QCOMPARE(read.value(QStringLiteral("APIC")), QStringLiteral("picture"));
}

// In every skin the caption's pixels (where the button differs from the same button without a
// caption) lie in the right half, next to the picture on the right.
void Id3EditFormTest::saveCaptionStandsRightBesideItsPicture() {
    Editor e;
    SkinButton& save = *e.w.SaveButton;
    // Each skin action is applied in turn, and the button is captured with and without its
    // caption.
    for (QAction* skin : e.f.form().skinMenu().actions()) {
        skin->trigger();
        save.setCaption(QStringLiteral("&Mentés"));
        const QImage captioned = save.grab().toImage();
        save.setCaption(QString());
        const QImage bare = save.grab().toImage();
        // left and right start outside the image, so if no pixel differs both checks below fail.
        int left = captioned.width();
        int right = -1;
        for (int x = 0; x < captioned.width(); ++x)
            for (int y = 0; y < captioned.height(); ++y)
                if (captioned.pixel(x, y) != bare.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // The caption's leftmost changed column must lie in the right half of the button.
        QVERIFY2(left > save.width() / 2, qPrintable(skin->text()));
        // Its rightmost changed column must come within 24 pixels plus the icon's width of the
        // right edge, next to the picture.
        QVERIFY2(right > save.width() - save.iconSize().width() - 24, qPrintable(skin->text()));
    }
}

QTEST_MAIN(Id3EditFormTest)
#include "tst_id3editform.moc"

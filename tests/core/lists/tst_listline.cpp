/*
 * Checks how a playlist line is built from a file and split apart again. MakeListLine puts a label
 * field in front of the path, padded with blanks to LabelWidth characters. The label comes from
 * the ID3v1 artist and title or, failing those, from the file name. LinePath and LineLabel split
 * such a line by counting UTF-8 characters, with each invalid byte counted as one. The rows run in
 * their declared order and share one TID3v1 object, so a later row shows that nothing from an
 * earlier one leaks through.
 */
#include "lists/ListLine.h"
#include "support/TempDir.h"
#include "tags/TID3v1.h"

#include <QTest>

namespace {

// A 128-byte ID3v1.0 record as a file ends with it.
QByteArray id3v1(const QByteArray& title, const QByteArray& artist) {
    // Pads with NUL, or with truncate set cuts to exactly size bytes, so a text never spills into
    // the next field.
    const auto field = [](const QByteArray& text, int size) {
        return text.leftJustified(size, '\0', true);
    };
    // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes, so the marker sits exactly 128 bytes from the end
    // of the file.
    return "TAG" + field(title, 30) + field(artist, 30) + field("Album", 30) + field("1999", 4) +
           field("Comment", 30) + QByteArray(1, '\x11');
}

// The start of an MPEG audio frame; the label only looks at the tag.
const QByteArray audio = QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(413, '\0');

// Hands a row's bytes to the std::string interface of the list functions.
std::string bytes(const QByteArray& array) {
    return array.toStdString();
}

} // namespace

class ListLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelFromTag_data();
    void labelFromTag();
    void fullFieldNeverJoinsThePath();
    void takingLinesApart_data();
    void takingLinesApart();

private:
    // One folder serves all rows; every row names a different file, so no row overwrites another.
    TempDir dir_;
    // One tag object for all files, as a folder load uses it: a file without a tag must not
    // inherit the texts of the one before.
    TID3v1 tag_;
};

// characters is the label's length in characters, not bytes, and the padding expected is
// LabelWidth minus it. The rows assume a 150-character field: the cut-name row expects 150 letters
// and no padding.
void ListLineTest::labelFromTag_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("characters");

    // With both texts present the label is artist, colon, blank, title: 3 + 2 + 3 = 8 characters.
    QTest::newRow("artist and title") << QByteArray("a.mp3") << true << audio + id3v1("Xyz", "Abc")
                                      << QByteArray("Abc: Xyz") << 8;
    // Runs right after a tagged file; the shared tag_ must report no tag, so the label falls back
    // to the file name with its extension.
    QTest::newRow("no tag after a tag")
        << QByteArray("untagged.mp3") << true << audio << QByteArray("untagged.mp3") << 12;
    QTest::newRow("artist and title empty")
        << QByteArray("empty tag.mp3") << true << audio + id3v1("", "")
        << QByteArray("empty tag.mp3") << 13;
    QTest::newRow("title alone") << QByteArray("t.mp3") << true << audio + id3v1("X", "")
                                 << QByteArray("X") << 1;
    // An artist without a title still gets the separator, giving 3 characters, while a title alone
    // stands without one.
    QTest::newRow("artist alone") << QByteArray("r.mp3") << true << audio + id3v1("", "A")
                                  << QByteArray("A: ") << 3;
    QTest::newRow("artist of blanks")
        << QByteArray("b.mp3") << true << audio + id3v1("T", "   ") << QByteArray("T") << 1;
    // Padding NULs at the end vanish, but inner NUL, CR and LF each become one blank: the artist
    // gives 8 characters, so 8 + 2 + 5 = 15.
    QTest::newRow("NUL, CR and LF become blanks")
        << QByteArray("c.mp3") << true
        << audio + id3v1(QByteArray("Ab\0cd", 5), QByteArray("Q\rR\nS\0\0x", 8))
        << QByteArray("Q R S  x: Ab cd") << 15;
    // Each single tag byte becomes a two-byte UTF-8 character, so three tag bytes grow to six
    // bytes, yet the count stays 1 + 2 + 2 = 5.
    QTest::newRow("Windows-1250 texts")
        << QByteArray("h.mp3") << true << audio + id3v1("\xFB\xE9", "\xF5")
        << QByteArray("\xC5\x91: \xC5\xB1\xC3\xA9") << 5;
    // Three bytes cannot hold a 128-byte record, so the name is used.
    QTest::newRow("file shorter than a tag")
        << QByteArray("short.mp3") << true << QByteArray("TAG") << QByteArray("short.mp3") << 9;
    // The file is never written; the label still comes from the name at the end of the path.
    QTest::newRow("missing file") << QByteArray("gone.mp3") << false << QByteArray()
                                  << QByteArray("gone.mp3") << 8;
    // A 204-character name is cut to 150 characters, which drops the extension, and needs no
    // padding.
    QTest::newRow("long name is cut")
        << QByteArray(200, 'n') + ".mp3" << true << audio << QByteArray(150, 'n') << 150;
    // 204 bytes but only 104 characters, so there is no cut and 46 blanks of padding.
    QTest::newRow("characters, not bytes")
        << QByteArray("\xC5\x91").repeated(100) + ".mp3" << true << audio
        << QByteArray("\xC5\x91").repeated(100) + ".mp3" << 104;
    // Character 150 is the two-byte one, so the cut keeps 151 bytes rather than stopping inside
    // it.
    QTest::newRow("cut never splits a character")
        << QByteArray(149, 'a') + "\xC3\xA9tail.mp3" << true << audio
        << QByteArray(149, 'a') + "\xC3\xA9" << 150;
    // The lone byte 0xE9 is not valid UTF-8 and counts as one character, giving 8.
    QTest::newRow("name not in UTF-8")
        << QByteArray("caf\xE9.mp3") << true << audio << QByteArray("caf\xE9.mp3") << 8;
}

void ListLineTest::labelFromTag() {
    QFETCH(QByteArray, name);
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, label);
    QFETCH(int, characters);

    // A missing row gets only a path, with nothing written.
    const std::string path =
        exists ? dir_.write(bytes(name), bytes(content)) : dir_.file(bytes(name));
    const std::string line = MakeListLine(path, tag_);

    // The label field is never empty, so the line must be strictly longer than the path.
    QVERIFY(line.size() > path.size());
    QCOMPARE(line.substr(line.size() - path.size()), path);
    // Everything in front of the path is the field, blanks included.
    const QByteArray field = QByteArray::fromStdString(line.substr(0, line.size() - path.size()));
    QCOMPARE(field, label + QByteArray(LabelWidth - characters, ' '));
    QCOMPARE(LinePath(line), path);
}

void ListLineTest::fullFieldNeverJoinsThePath() {
    // The name's 150th character is a lone lead byte; the relative path begins with the bytes that
    // would complete it to a character.
    const std::string name = std::string(149, 'a') + "\xE2" + ".mp3";
    // These two bytes come right after the field in the line; a split that decoded across the
    // boundary would take them into character 150.
    const std::string path = "\x82\xAC/" + name;
    const std::string line = MakeListLine(path, tag_);
    QCOMPARE(LinePath(line), path);
    // The label comes back as the 149 letters alone.
    QCOMPARE(LineLabel(line), std::string(149, 'a'));
}

// The lines are built by hand with a 150-character field: the example row is 8 label characters
// plus 142 blanks.
void ListLineTest::takingLinesApart_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("label");

    const QByteArray blanks142(142, ' ');
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    // A line no longer than the field has no path; trailing blanks are trimmed from the label.
    QTest::newRow("shorter than the field")
        << QByteArray("abc  ") << QByteArray() << QByteArray("abc");
    QTest::newRow("exactly the field")
        << QByteArray(150, 'x') << QByteArray() << QByteArray(150, 'x');
    QTest::newRow("one past the field")
        << QByteArray(150, 'x') + "/" << QByteArray("/") << QByteArray(150, 'x');
    QTest::newRow("example") << "Abc: Xyz" + blanks142 + "/music/a.mp3"
                             << QByteArray("/music/a.mp3") << QByteArray("Abc: Xyz");
    // Only trailing blanks leave the label; the path keeps its own leading and trailing blanks.
    QTest::newRow("blanks are kept in the path")
        << " x" + QByteArray(148, ' ') + "  /p " << QByteArray("  /p ") << QByteArray(" x");
    QTest::newRow("blank label") << QByteArray(150, ' ') + "/p" << QByteArray("/p") << QByteArray();
    QTest::newRow("two-byte characters")
        << QByteArray("\xC5\x91").repeated(150) + "/p" << QByteArray("/p")
        << QByteArray("\xC5\x91").repeated(150);
    // Each 0xFF counts as one character, so 150 of them fill the field.
    QTest::newRow("invalid bytes count one each")
        << QByteArray(150, '\xFF') + "/p" << QByteArray("/p") << QByteArray(150, '\xFF');
    // The two bytes of a cut three-byte sequence count as two characters, 2 + 148 = 150, so the
    // complete character after them is the path.
    QTest::newRow("broken sequence") << "\xE2\x82" + QByteArray(148, 'a') + "\xC3\xA9"
                                     << QByteArray("\xC3\xA9") << "\xE2\x82" + QByteArray(148, 'a');
}

void ListLineTest::takingLinesApart() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, label);
    QCOMPARE(QByteArray::fromStdString(LinePath(line.toStdString())), path);
    QCOMPARE(QByteArray::fromStdString(LineLabel(line.toStdString())), label);
}

QTEST_APPLESS_MAIN(ListLineTest)
#include "tst_listline.moc"

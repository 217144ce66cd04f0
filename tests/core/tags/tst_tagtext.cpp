/*
 * Checks TagText's conversions between Windows-1250 bytes and UTF-8 or UTF-16 with table-driven
 * rows. Each row pairs an input with the bytes expected, and most tests check both directions on
 * the same row. The rows cover round trips, characters Windows-1250 lacks, malformed input,
 * byte-order marks, and the isLatin1 check on whether a text fits Latin-1.
 */
#include "tags/TagText.h"

#include <QtTest>
#include <string>

using namespace std::string_literals;

namespace {

// Copies by length rather than up to the first NUL, so rows built with the s suffix keep an
// embedded NUL and every byte after it.
QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

class TestTagText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windows1250AndUtf8_data();
    void windows1250AndUtf8();
    void unmappable_data();
    void unmappable();
    void undefinedWindows1250Bytes();
    void fromUtf16_data();
    void fromUtf16();
    void latin1AndUtf16_data();
    void latin1AndUtf16();
};

void TestTagText::windows1250AndUtf8_data() {
    QTest::addColumn<QByteArray>("windows1250");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("Hungarian letters") << QByteArray("\xF5\xFB\xD5\xDB\xE1") << QByteArray("őűŐŰá");
    QTest::newRow("euro sign and quotes") << QByteArray("\x80\x84\x93") << QByteArray("€„“");
    // A NUL inside the text passes through in both directions instead of ending it.
    QTest::newRow("NUL kept") << bytes("a\0b"s) << bytes("a\0b"s);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestTagText::windows1250AndUtf8() {
    QFETCH(QByteArray, windows1250);
    QFETCH(QByteArray, utf8);

    // One row serves both directions, so each pair must round-trip exactly.
    QCOMPARE(bytes(TagText::toUtf8(windows1250.toStdString())), utf8);
    QCOMPARE(bytes(TagText::fromUtf8(utf8.toStdString())), windows1250);
}

void TestTagText::unmappable_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("windows1250");

    // Each character without a Windows-1250 byte becomes a single '?', however many UTF-8 bytes it
    // took.
    QTest::newRow("CJK letter") << QByteArray("a日b") << QByteArray("a?b");
    QTest::newRow("emoji") << QByteArray("a😀b") << QByteArray("a?b");
    // A lead byte whose continuation is missing becomes '?'. The byte that follows is then read as
    // its own character, so the '(' survives.
    QTest::newRow("broken sequence") << QByteArray("a\xC3(b") << QByteArray("a?(b");
    QTest::newRow("stray continuation byte") << QByteArray("a\x80z") << QByteArray("a?z");
    // An incomplete sequence at the very end is dropped instead of being turned into '?'.
    QTest::newRow("cut at the end") << QByteArray("ab\xE2\x82") << QByteArray("ab");
}

void TestTagText::unmappable() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, windows1250);

    QCOMPARE(bytes(TagText::fromUtf8(utf8.toStdString())), windows1250);
}

void TestTagText::undefinedWindows1250Bytes() {
    // As Windows reads them: the control characters of the same number, and back byte for byte.
    QCOMPARE(TagText::toUtf8("a\x81\x98z"), "a\u0081\u0098z");
    QCOMPARE(TagText::fromUtf8("a\u0081\u0098z"), "a\x81\x98z"s);
}

void TestTagText::fromUtf16_data() {
    QTest::addColumn<QByteArray>("utf16");
    QTest::addColumn<QByteArray>("windows1250");

    QTest::newRow("little-endian with mark")
        << bytes("\xFF\xFE\x51\x01\x71\x01"s) << QByteArray("\xF5\xFB");
    QTest::newRow("big-endian with mark") << bytes("\xFE\xFF\x01\x51\x00z"s) << QByteArray("\xF5z");
    // Without a byte-order mark the input is read as big-endian.
    QTest::newRow("no mark is big-endian") << bytes("\x01\x51\x00z"s) << QByteArray("\xF5z");
    QTest::newRow("character Windows-1250 lacks") << bytes("\xFF\xFE\xE5\x65"
                                                           "a\0"s)
                                                  << QByteArray("?a");
    // A surrogate pair gives one '?', not one for each half.
    QTest::newRow("pair outside the basic plane") << bytes("\xFF\xFE\x3D\xD8\x00\xDE"
                                                           "a\0"s)
                                                  << QByteArray("?a");
    QTest::newRow("lone surrogate") << bytes("\xFF\xFE\x00\xDE"
                                             "a\0"s)
                                    << QByteArray("?a");
    // A trailing byte that cannot form a whole 16-bit unit is dropped.
    QTest::newRow("odd byte at the end dropped") << bytes("\xFF\xFE"
                                                          "a\0b"s)
                                                 << QByteArray("a");
    QTest::newRow("NUL kept") << bytes("\xFF\xFE"
                                       "a\0\0\0b\0"s)
                              << bytes("a\0b"s);
}

void TestTagText::fromUtf16() {
    QFETCH(QByteArray, utf16);
    QFETCH(QByteArray, windows1250);

    QCOMPARE(bytes(TagText::fromUtf16(utf16.toStdString())), windows1250);
}

void TestTagText::latin1AndUtf16_data() {
    QTest::addColumn<QByteArray>("windows1250");
    QTest::addColumn<bool>("latin1");
    QTest::addColumn<QByteArray>("utf16");

    QTest::newRow("plain") << QByteArray("Abc") << true
                           << bytes("\xFF\xFE"
                                    "A\0b\0c\0"s);
    QTest::newRow("letters the two sets share")
        << QByteArray("\xE1\xE9\xED\xF3\xF6\xFA\xFC") << true
        << bytes("\xFF\xFE\xE1\0\xE9\0\xED\0\xF3\0\xF6\0\xFA\0\xFC\0"s);
    QTest::newRow("ő and ű") << QByteArray("\xF5\xFB") << false
                             << bytes("\xFF\xFE\x51\x01\x71\x01"s);
    // isLatin1 is false as soon as a byte maps to a character whose code differs from the byte's
    // own value.
    QTest::newRow("euro sign") << QByteArray("\x80") << false << bytes("\xFF\xFE\xAC\x20"s);
    // An undefined byte maps to the control character of the same number, so it still counts as
    // Latin-1.
    QTest::newRow("undefined byte kept as it is")
        << QByteArray("\x81") << true << bytes("\xFF\xFE\x81\0"s);
    // toUtf16 always writes the little-endian mark, so even empty input gives two bytes.
    QTest::newRow("empty") << QByteArray() << true << bytes("\xFF\xFE"s);
}

void TestTagText::latin1AndUtf16() {
    QFETCH(QByteArray, windows1250);
    QFETCH(bool, latin1);
    QFETCH(QByteArray, utf16);

    QCOMPARE(TagText::isLatin1(windows1250.toStdString()), latin1);
    QCOMPARE(bytes(TagText::toUtf16(windows1250.toStdString())), utf16);
    // fromUtf16 must read toUtf16's output back into the starting bytes.
    QCOMPARE(bytes(TagText::fromUtf16(utf16.toStdString())), windows1250);
}

QTEST_GUILESS_MAIN(TestTagText)
#include "tst_tagtext.moc"

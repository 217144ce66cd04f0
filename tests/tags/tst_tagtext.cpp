/*
 * Checks TagText, which converts tag text between Windows-1250 bytes and UTF-8 or UTF-16. It
 * covers round trips for characters both sides have, a "?" for anything the target lacks, and how
 * broken or cut-off input is treated. Expected bytes are written as literals in each row.
 */
#include "tags/TagText.h"

#include <QtTest>
#include <string>

using namespace std::string_literals;

namespace {

// Passes the size along with the pointer so embedded NUL bytes survive; a QByteArray built from a
// bare char pointer would stop at the first NUL.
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
};

void TestTagText::windows1250AndUtf8_data() {
    QTest::addColumn<QByteArray>("windows1250");
    QTest::addColumn<QByteArray>("utf8");

    QTest::newRow("Hungarian letters") << QByteArray("\xF5\xFB\xD5\xDB\xE1") << QByteArray("őűŐŰá");
    QTest::newRow("euro sign and quotes") << QByteArray("\x80\x84\x93") << QByteArray("€„“");
    QTest::newRow("NUL kept") << bytes("a\0b"s) << bytes("a\0b"s);
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestTagText::windows1250AndUtf8() {
    QFETCH(QByteArray, windows1250);
    QFETCH(QByteArray, utf8);

    // Each row is checked in both directions, so every pair must map one to one.
    QCOMPARE(bytes(TagText::toUtf8(windows1250.toStdString())), utf8);
    QCOMPARE(bytes(TagText::fromUtf8(utf8.toStdString())), windows1250);
}

void TestTagText::unmappable_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("windows1250");

    QTest::newRow("CJK letter") << QByteArray("a日b") << QByteArray("a?b");
    QTest::newRow("emoji") << QByteArray("a😀b") << QByteArray("a?b");
    // Each invalid or unmappable sequence gives one "?". In the broken row only the lead byte is
    // replaced and the "(" after it is kept. A sequence cut off by the end of the input is dropped
    // without a mark.
    QTest::newRow("broken sequence") << QByteArray("a\xC3(b") << QByteArray("a?(b");
    QTest::newRow("stray continuation byte") << QByteArray("a\x80z") << QByteArray("a?z");
    QTest::newRow("cut at the end") << QByteArray("ab\xE2\x82") << QByteArray("ab");
}

void TestTagText::unmappable() {
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, windows1250);

    QCOMPARE(bytes(TagText::fromUtf8(utf8.toStdString())), windows1250);
}

void TestTagText::undefinedWindows1250Bytes() {
    // Bytes that Windows-1250 leaves undefined turn into "?" on the way to UTF-8.
    QCOMPARE(TagText::toUtf8("a\x81\x98z"), "a??z"s);
}

void TestTagText::fromUtf16_data() {
    QTest::addColumn<QByteArray>("utf16");
    QTest::addColumn<QByteArray>("windows1250");

    // The byte order mark sets the byte order of each two-byte unit and is not copied to the
    // output; without a mark the units are read big-endian.
    QTest::newRow("little-endian with mark")
        << bytes("\xFF\xFE\x51\x01\x71\x01"s) << QByteArray("\xF5\xFB");
    QTest::newRow("big-endian with mark") << bytes("\xFE\xFF\x01\x51\x00z"s) << QByteArray("\xF5z");
    QTest::newRow("no mark is big-endian") << bytes("\x01\x51\x00z"s) << QByteArray("\xF5z");
    // The literal is split after a hex escape because "\x65a" would otherwise be one escape that
    // swallows the "a".
    QTest::newRow("character Windows-1250 lacks") << bytes("\xFF\xFE\xE5\x65"
                                                           "a\0"s)
                                                  << QByteArray("?a");
    // A surrogate pair stands for one character and yields a single "?", as does the lone
    // surrogate below.
    QTest::newRow("pair outside the basic plane") << bytes("\xFF\xFE\x3D\xD8\x00\xDE"
                                                           "a\0"s)
                                                  << QByteArray("?a");
    QTest::newRow("lone surrogate") << bytes("\xFF\xFE\x00\xDE"
                                             "a\0"s)
                                    << QByteArray("?a");
    // After the mark, "a\0" is one unit; the single "b" left over cannot form one, so it is
    // dropped.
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

QTEST_GUILESS_MAIN(TestTagText)
#include "tst_tagtext.moc"

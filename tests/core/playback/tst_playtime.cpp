/*
 * Checks FormatPlayTime on milliseconds. Below an hour it gives MM:SS.hh with the hundredths cut,
 * not rounded. From an hour on it gives H:MM:SS with unpadded hours and no hundredths, and
 * negative input gives an empty string.
 */
#include "playback/PlayTime.h"

#include <QTest>

class PlayTimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void format_data();
    void format();
};

void PlayTimeTest::format_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << QStringLiteral("00:00.00");
    QTest::newRow("hundredths round down") << 999 << QStringLiteral("00:00.99");
    QTest::newRow("minute") << 65432 << QStringLiteral("01:05.43");
    QTest::newRow("minutes") << 205500 << QStringLiteral("03:25.50");
    QTest::newRow("last below an hour") << 3599999 << QStringLiteral("59:59.99");
    QTest::newRow("one hour drops hundredths") << 3600000 << QStringLiteral("1:00:00");
    QTest::newRow("hours") << 3723456 << QStringLiteral("1:02:03");
    QTest::newRow("ten hours") << 36000000 << QStringLiteral("10:00:00");
    // 2147483647 ms is 2147483 s, which is 596 h, 31 min and 23 s, with the rest dropped.
    QTest::newRow("largest") << 2147483647 << QStringLiteral("596:31:23");
    QTest::newRow("negative") << -1 << QString();
    // Written as −2147483647 − 1 because 2147483648 does not fit in an int.
    QTest::newRow("most negative") << -2147483647 - 1 << QString();
}

void PlayTimeTest::format() {
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatPlayTime(ms)), text);
}

QTEST_APPLESS_MAIN(PlayTimeTest)
#include "tst_playtime.moc"

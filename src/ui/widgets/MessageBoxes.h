#pragma once

#include <QString>

// The program's modal message boxes. Windows ask through this interface; the real one shows
// Qt message boxes, tests swap in a scripted one that records each text and answers as told.
class MessageBoxes {
public:
    enum class Kind { Warning, Information, Confirmation, Plain, Error };
    enum class Answer { Ok, Yes, No, Closed };

    virtual ~MessageBoxes() = default;

    // Shows one box of the given kind with the text exactly as given and waits for the answer.
    virtual Answer show(Kind kind, const QString& text) = 0;

    void warning(const QString& text) { show(Kind::Warning, text); }
    void information(const QString& text) { show(Kind::Information, text); }
    Answer confirm(const QString& text) { return show(Kind::Confirmation, text); }
    void plain(const QString& text) { show(Kind::Plain, text); }
    // The standard error box: the error's text, with a full stop added when its last character
    // sorts after the full stop.
    void error(const QString& message) { show(Kind::Error, withFullStop(message)); }

    static QString withFullStop(const QString& message) {
        if (!message.isEmpty() && message.back() > QLatin1Char('.'))
            return message + QLatin1Char('.');
        return message;
    }
};

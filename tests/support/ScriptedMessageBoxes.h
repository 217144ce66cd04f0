#pragma once

#include "widgets/MessageBoxes.h"

#include <QList>
#include <QPair>

// Records every box the program shows and answers confirmations from a script
// (Yes when the script has run out).
class ScriptedMessageBoxes : public MessageBoxes {
public:
    struct Shown {
        Kind kind;
        QString text;
    };

    Answer show(Kind kind, const QString& text) override;

    void answerNext(Answer answer) { script_.append(answer); }
    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(), script_.clear(); }

private:
    QList<Answer> script_;
    QList<Shown> shown_;
};

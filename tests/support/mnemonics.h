// Mnemonic checks for the dialogs' tests: the key a caption's "&" gives, the captions a user
// reaches with Alt in a dialog, and a failure for every key two of them share.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace zentrel::testing {

// The lower-cased key after the first single "&" ("&&" is a literal ampersand); none without.
inline QChar mnemonicOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) != u'&')
            return caption.at(i + 1).toLower();
        ++i;
    }
    return {};
}

// Buttons, labels and frames on show in the dialog (a hidden tab page's controls are not).
inline QStringList shownCaptions(const QWidget* dialog) {
    QStringList captions;
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dialog))
            continue;
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            captions << button->text();
        else if (auto* label = qobject_cast<const QLabel*>(w))
            captions << label->text();
        else if (auto* frame = qobject_cast<const QGroupBox*>(w))
            captions << frame->title();
    }
    return captions;
}

// Fails for every key two of the captions share; answers how many keys they use.
inline int expectUniqueMnemonics(const QString& where, const QStringList& captions) {
    QMap<QChar, QString> used;
    for (const QString& caption : captions) {
        const QChar key = mnemonicOf(caption);
        if (key.isNull())
            continue;
        EXPECT_FALSE(used.contains(key)) << where.toStdString() << ": " << caption.toStdString()
                                         << " and " << used.value(key).toStdString();
        used.insert(key, caption);
    }
    return int(used.size());
}

} // namespace zentrel::testing

#pragma once
// The text a lookup box held when the clerk entered it. A lookup whose
// picker is cancelled puts it back, so a typed search code ("bj") never
// stays behind as a party or goods name, and the focus stays in the box.
#include <QObject>
#include <QString>

class QLineEdit;

class EnteredText : public QObject {
public:
    explicit EnteredText(QLineEdit *box);

    // The box := the text it held when entered (a box never entered keeps
    // its text), selected, with the focus.
    void restore();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    QString m_text;
    bool m_entered = false;
};

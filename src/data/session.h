#pragma once
// The session of one run: the operator who logged in, what they may do,
// the settings that steer the pages, and the row the operator last clicked.
// The main window holds the one session and hands it to the pages, which
// hand it to the logic they call; nothing reads a widget or a global to
// learn who is working or what they may do.
#include <QString>
#include <QStringList>

class Query;
class TGlobal;

// The rule of every rights check: a rights list allows a word when it holds
// "所有" or the word itself.
bool RightsAllow(const QStringList &rights, const QString &word);

class Session {
public:
    // The operator as the login found them in the staff table.
    struct Operator {
        QString userCode; // the user number as typed at login
        QString staffNo; // the staff number (py) of the row that matched
        QString name; // zgxm of that row
        QString rights; // qxmc of that row: rights words separated by "|"
    };

    explicit Session(TGlobal *settings = nullptr) : m_settings(settings) {}

    // The login's result; the rights words are read once here (a change
    // takes effect at the operator's next start).
    void logIn(const Operator &op);
    void logOut();
    bool loggedIn() const { return m_loggedIn; }

    const QString &userCode() const { return m_operator.userCode; }
    const QString &staffNo() const { return m_operator.staffNo; }
    const QString &userName() const { return m_operator.name; }
    // The operator's rights words, one per item.
    const QStringList &rights() const { return m_rights; }

    // The one rights check: true when the operator's rights hold "所有" or
    // the word itself.
    bool allows(const QString &word) const;
    // True when the operator who logged in is the administrator: the staff
    // number verified at login equals the administrator number.
    bool isAdministrator() const;

    // The settings of the run (the settings file's 22 values and the key).
    TGlobal &settings() const { return *m_settings; }
    void setSettings(TGlobal *settings) { m_settings = settings; }

    // The iid of the last clicked row of the work-line, document-query,
    // document-summary and goods grids; their lists return to it after a
    // re-query.
    qint64 lastRowId = 0;
    // Moves the list to the row whose iid is lastRowId; to its first row when
    // none has it. A closed or empty list stays as it is.
    void locateLastRow(Query &list) const;

private:
    TGlobal *m_settings = nullptr;
    Operator m_operator;
    QStringList m_rights;
    bool m_loggedIn = false;
};

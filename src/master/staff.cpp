/*
 * Stores staff members in table zgxxb through the shared demo connection, and converts between the
 * seven rights ticks and the stored rights text. A box's index in RightsBoxWords is what links a
 * tick to a word in the text, in both directions. AddStaff and ChangePassword hash the password
 * before opening their transaction, and throw StaffRefusal for any refused check before they write
 * anything. ChangeRights and DeleteStaffByName each write with a single statement. The list
 * functions only read.
 */
#include "master/staff.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/passwords.h"
#include "data/query.h"
#include "data/schema.h"
#include "services/split.h"

namespace {

Connection &db()
{
    return DemoDM->democnn;
}

QString adminNo()
{
    return QString::fromLatin1(kAdministratorNo);
}

} // namespace

// The captions match the stored words except at box 5, which shows "应收付款" but stores "应收款".
QStringList RightsBoxCaptions()
{
    return {QStringLiteral("所有"),        QStringLiteral("单据录入保存"), QStringLiteral("修改删除"),
            QStringLiteral("审核"),        QStringLiteral("应收付款"),     QStringLiteral("明细汇总及导出"),
            QStringLiteral("基础数据管理")};
}

// Both BuildRightsText and RightsTicksFromText use this list, so reordering it changes the meaning
// of texts already stored.
QStringList RightsBoxWords()
{
    return {QStringLiteral("所有"),        QStringLiteral("单据录入保存"), QStringLiteral("修改删除"),
            QStringLiteral("审核"),        QStringLiteral("应收款"),       QStringLiteral("明细汇总及导出"),
            QStringLiteral("基础数据管理")};
}

// For example, ticks on boxes 0, 2 and 3 give "所有|修改删除|": box 3 is skipped and every other word
// ends with "|".
QString BuildRightsText(const RightsTicks &ticks)
{
    const QStringList words = RightsBoxWords();
    QString text;
    for (int i = 0; i < kRightsBoxCount; ++i) {
        if (i == 3) // the hidden audit box grants nothing
            continue;
        if (ticks[static_cast<size_t>(i)])
            text += words[i] + QLatin1Char('|');
    }
    return text;
}

// The hidden box at index 3 counts here like any other box.
bool AnyRightTicked(const RightsTicks &ticks)
{
    for (bool t : ticks)
        if (t)
            return true;
    return false;
}

// Each item is looked up by exact match in the word list, and an index of -1 is ignored. For
// example, "所有|审核|" ticks boxes 0 and 3, while the caption "应收付款" matches no word and ticks
// nothing.
RightsTicks RightsTicksFromText(const QString &rightsText)
{
    RightsTicks ticks{};
    const QStringList words = RightsBoxWords();
    for (const QString &item : SplitToList(rightsText, QLatin1Char('|'))) {
        const int box = words.indexOf(item);
        if (box >= 0)
            ticks[static_cast<size_t>(box)] = true;
    }
    return ticks;
}

QString NotAdministratorMessage()
{
    return QStringLiteral("您不是") + adminNo() + QStringLiteral("操作员，没有此功能");
}

bool IsSuperUserNo(const QString &staffNo)
{
    // The comparison ignores letter case, matching how the py column compares numbers, so "abc"
    // and "ABC" count as the same number.
    return staffNo.compare(adminNo(), Qt::CaseInsensitive) == 0;
}

qint64 AddStaff(const NewStaff &typed)
{
    // Name, number and type are kept without the blanks around them: blanks
    // only are refused as an empty box. Passwords are taken as typed.
    NewStaff staff = typed;
    staff.name = staff.name.trimmed();
    staff.staffNo = staff.staffNo.trimmed();
    staff.type = staff.type.trimmed();
    if (staff.name.isEmpty())
        throw StaffRefusal(QStringLiteral("员工姓名不能为空！"), StaffBox::Name);
    if (staff.staffNo.isEmpty())
        throw StaffRefusal(QStringLiteral("员工编号不能为空！"), StaffBox::StaffNo);
    if (staff.type.isEmpty())
        throw StaffRefusal(QStringLiteral("员工类型不能为空！"), StaffBox::Type);
    if (staff.password.isEmpty())
        throw StaffRefusal(QStringLiteral("登录密码不能为空！"), StaffBox::Password);
    if (staff.confirm.isEmpty())
        throw StaffRefusal(QStringLiteral("确认密码不能为空！"), StaffBox::Confirm);
    // This refusal names no box, so the group leaves the focus where it is.
    if (staff.password != staff.confirm)
        throw StaffRefusal(QStringLiteral("登密码和确认密码不相同，不能保存数据！"));

    // Hashing takes a moment: do it before the write lock is taken.
    const QString hash = HashPassword(staff.confirm);

    // The duplicate check and the insert share one transaction, and the new rowid is read on the
    // same connection before the commit.
    Transaction transaction(db());
    // py is compared without regard to letter case (the column's collation).
    if (db().exists(QStringLiteral("select 1 from zgxxb where py= :py "), {{"py", staff.staffNo}}))
        throw StaffRefusal(QStringLiteral("员工编号相同，不能保存！"));
    // The rights check comes after the duplicate-number check, so a repeated number is reported
    // first.
    if (!AnyRightTicked(staff.rights))
        throw StaffRefusal(QStringLiteral("至少要选择一项权限！"));
    db().exec(QStringLiteral("insert into zgxxb (py, zgxm, bz, mm, qxmc) values (:py, :zgxm, :bz, :mm, :qxmc)"),
              {{"py", staff.staffNo},
               {"zgxm", staff.name},
               {"bz", staff.type},
               {"mm", hash},
               {"qxmc", BuildRightsText(staff.rights)}});
    const qint64 iid = db().scalar<qint64>(QStringLiteral("select last_insert_rowid()"));
    transaction.commit();
    return iid;
}

int DeleteStaffByName(const QString &name)
{
    // Another member may carry the super user's name: that row goes, the
    // super user's own row never does.
    return db().exec(QStringLiteral("delete from zgxxb where zgxm= :zgxm and py<> :admin "),
                     {{"zgxm", name}, {"admin", adminNo()}});
}

void ChangePassword(const PasswordChange &change)
{
    // All three boxes must be filled before the new password and its confirmation are compared.
    if (change.oldPassword.isEmpty() || change.newPassword.isEmpty() || change.confirm.isEmpty())
        throw StaffRefusal(QStringLiteral("密码录入不全！"));
    if (change.newPassword != change.confirm)
        throw StaffRefusal(QStringLiteral("密码和确认密码不相同！"));

    const QString hash = HashPassword(change.confirm);
    Transaction transaction(db());
    Query q(&db());
    q.add(QStringLiteral("select mm from zgxxb where py= :py "));
    q.setParam(QStringLiteral("py"), change.staffNo);
    q.open();
    bool known = false;
    // Several rows can match py when case is ignored. The loop tries each stored hash and stops at
    // the first one that verifies; with no rows at all, the refusal follows.
    for (q.first(); !q.eof() && !known; q.next())
        known = VerifyPassword(change.oldPassword, q.text(QStringLiteral("mm")));
    if (!known)
        throw StaffRefusal(QStringLiteral("原密码输入不对！"));

    // Every row whose py matches gets the new hash.
    db().exec(QStringLiteral("update zgxxb set mm= :mm where py= :py "), {{"mm", hash}, {"py", change.staffNo}});
    transaction.commit();
}

void ChangeRights(const QString &staffNo, const RightsTicks &ticks)
{
    // An unknown staff number matches no row, so nothing is written and nothing is thrown.
    if (!AnyRightTicked(ticks))
        throw StaffRefusal(QStringLiteral("至少要选择一项权限！"));
    db().exec(QStringLiteral("update zgxxb set qxmc= :qxmc where py= :py "),
              {{"qxmc", BuildRightsText(ticks)}, {"py", staffNo}});
}

void OpenStaffList(Query &query)
{
    // The query is closed and its text cleared before the new statement is added, so the same
    // Query can be reopened on each refresh.
    query.close();
    query.clear();
    // Every column but the stored password: no grid or export shows it.
    query.add(QStringLiteral("select iid, py, zgxm, bz, qxmc from zgxxb  order by iid "));
    query.open();
}

QStringList StaffNames()
{
    Query q(&db());
    q.add(QStringLiteral("select zgxm from zgxxb order by iid "));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.text(QStringLiteral("zgxm"));
    return names;
}

QStringList StaffTypes()
{
    Query q(&db());
    // GBK is a collation registered on the connection; it puts the types in Chinese order.
    q.add(QStringLiteral("select distinct bz from zgxxb order by bz collate GBK "));
    q.open();
    QStringList types;
    for (q.first(); !q.eof(); q.next())
        types << q.text(QStringLiteral("bz"));
    return types;
}

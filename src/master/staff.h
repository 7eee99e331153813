#pragma once
// Staff members and their rights: the rules behind the staff group of the
// master-data page. Every staff member is an operator: the staff number is
// the login user number, the password the login password (stored as a hash
// only) and the rights text decides which guarded actions the operator may
// run. These functions take values and throw StaffRefusal for a refused
// check; the group shows the refusal as a plain message.
#include <QString>
#include <QStringList>
#include <array>
#include <exception>

class Query;

// The rights boxes cqx1 .. cqx7, in the order of the rights text.
inline constexpr int kRightsBoxCount = 7;
using RightsTicks = std::array<bool, kRightsBoxCount>;

// The caption of each rights box (cqx4 "审核" is hidden).
QStringList RightsBoxCaptions();
// The word each box stands for in a stored rights text ("审核" for cqx4,
// which is read but never written).
QStringList RightsBoxWords();
// The rights text of the ticked boxes: each word followed by "|", in box
// order, each at most once; the hidden audit box writes nothing.
QString BuildRightsText(const RightsTicks &ticks);
// True when at least one of the seven boxes is ticked (the hidden one too).
bool AnyRightTicked(const RightsTicks &ticks);
// The boxes a stored rights text ticks: each "|"-separated item that equals
// a box's word ticks that box; other items are ignored.
RightsTicks RightsTicksFromText(const QString &rightsText);

// "您不是001操作员，没有此功能": the refusal of the staff functions for an
// operator who is not the administrator.
QString NotAdministratorMessage();
// True when the staff number is the super user's (the administrator number;
// letter case ignored as the staff table compares numbers).
bool IsSuperUserNo(const QString &staffNo);

// The box a refusal sends the focus to.
enum class StaffBox { None, Name, StaffNo, Type, Password, Confirm };

// A refused check: the plain message to show, and where the focus goes.
class StaffRefusal : public std::exception {
public:
    explicit StaffRefusal(QString message, StaffBox box = StaffBox::None)
        : m_message(std::move(message)), m_box(box), m_what(m_message.toStdString())
    {}
    QString message() const { return m_message; }
    StaffBox box() const { return m_box; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    StaffBox m_box;
    std::string m_what;
};

// A new staff member as typed into the staff group.
struct NewStaff {
    QString name; // Edit46
    QString staffNo; // Edit47
    QString type; // ComboBox3
    QString password; // Edit48
    QString confirm; // Edit49
    RightsTicks rights{};
};

// Checks a new member (empty boxes, name, number and type without the blanks
// around them, the two passwords, a staff number
// already on file with letter case ignored, at least one right) and inserts
// the row with the password hashed; the check of the number and the insert
// are one transaction. Returns the new row's iid. Throws StaffRefusal.
qint64 AddStaff(const NewStaff &staff);

// Deletes every staff row with this name, except the super user's row.
// One transaction. Returns the number of rows deleted.
int DeleteStaffByName(const QString &name);

// A password change of one staff member.
struct PasswordChange {
    QString staffNo; // the member whose password changes
    QString oldPassword; // Edit1
    QString newPassword; // Edit2
    QString confirm; // Edit3
};

// Checks the boxes and the member's current password (which must be known
// even to the administrator) and stores the new one hashed. Throws
// StaffRefusal ("密码录入不全！", "密码和确认密码不相同！", "原密码输入不对！").
void ChangePassword(const PasswordChange &change);

// Writes the rights text of the ticked boxes onto the member. Throws
// StaffRefusal "至少要选择一项权限！" (nothing written) when none is ticked.
void ChangeRights(const QString &staffNo, const RightsTicks &ticks);

// The staff list of the staff grid, ordered by iid. The stored password is
// not among its columns.
void OpenStaffList(Query &query);
// Every staff name in the order the rows come: the handled-by and
// salesperson lists of the other pages.
QStringList StaffNames();
// The distinct staff types on file, in Chinese order.
QStringList StaffTypes();

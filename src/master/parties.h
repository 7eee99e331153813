#pragma once
// Customers and suppliers (x_khmcb): the rules behind the party group of the
// master-data page. A party is identified by its name and kind together
// ("客户" or "供应商"); the edit dialog and the delete address one row by iid.
// Documents carry copies of a party's name, phone and address, so nothing
// here touches documents.
#include <QString>

class Query;

inline constexpr const char *kCustomerKind = "客户";
inline constexpr const char *kSupplierKind = "供应商";

// "客户" for the customer radio, "供应商" otherwise.
QString PartyKind(bool customer);
// The refusal of a party saved without a name, naming its kind:
// "客户名称不能为空！" or "供应商名称不能为空！".
QString EmptyPartyNameMessage(bool customer);

// The boxes of one party as typed.
struct PartyBoxes {
    QString khmc; // name
    QString khdh; // phone
    QString khdz; // address
    QString pyzjh; // mnemonic code
    QString ywy; // salesperson
};

// The parties of one kind, in iid order (the group's list by kind).
void OpenPartiesOfKind(Query &query, const QString &kind);
// Every party of both kinds in iid order.
void OpenAllParties(Query &query);

// Adds the party when no row has its name and kind; otherwise updates phone,
// address and salesperson of every row with that name and kind (the stored
// mnemonic code stays). One transaction. Returns true when a row was added.
bool SaveParty(const PartyBoxes &party, const QString &kind);

// Deletes one row. Documents and remembered prices that name the party stay.
void DeleteParty(qint64 iid);

// Writes every column of one row. When the name changed and the code box
// still holds the old name's code, the new name's code is stored.
void UpdateParty(qint64 iid, const QString &oldName, const PartyBoxes &party, const QString &kind);
// The mnemonic code the edit dialog stores (the rule of UpdateParty).
QString EditedPartyCode(const QString &oldName, const QString &newName, const QString &codeBox);

// The search of both kinds: the name anywhere, the phone and the salesperson
// as prefixes when given. Returns true when a row was found.
bool SearchParties(Query &query, const QString &name, const QString &phone, const QString &salesperson);

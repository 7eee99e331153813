#pragma once
// Receivables and payables: what each party still owes on its documents, and
// the receipts and payments recorded against them. A party's receivable
// (payable) is the sum of the owed amounts of its outbound (inbound)
// documents that are not returned; settled documents (owed 0) add nothing,
// overpaid ones (owed below 0) reduce the sum.
//
// The functions fill the caller's list query and read the grand total on a
// statement of their own; they touch no widget.
#include <QString>

class Query;

enum class AccountSide { Receivable, Payable };

// "出库单" for the receivables, "入库单" for the payables.
QString DocumentKindOf(AccountSide side);
// The settlement kind: "应收款" / "应付款".
QString SettlementKindOf(AccountSide side);

// Lists on `list` one row per party (khmc, wfkje = its owed sum, rounded to
// the fen), in Chinese order, for the parties whose name or mnemonic code
// starts with `partyText`; returns the grand total over them.
double OpenOwedSums(Query &list, AccountSide side, const QString &partyText);

// The filters of the settlement details, as typed.
struct SettlementFilter {
    AccountSide side = AccountSide::Receivable;
    QString party; // start of the party name (the mnemonic code plays no part)
    QString from; // first date, yyyy-MM-dd; empty for no limit
    QString to; // last date, inclusive; empty for no limit
    bool byParty = false; // ordered by party name instead of by date
};

// Lists the settlements of the filter on `list` (every column of x_hkb) and
// returns their total. A date that does not convert throws ConvertError
// before `list` is touched, so the list keeps what it showed.
double OpenSettlements(Query &list, const SettlementFilter &filter);

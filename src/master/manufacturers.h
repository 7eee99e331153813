#pragma once
// Manufacturers (x_sccjb): a short list of names with their mnemonic codes.
// A name is stored once.
#include <QString>

class Query;

// Every manufacturer in iid order.
void OpenManufacturers(Query &query);
// Adds the name with the code unless the name is on file. Returns true when
// a row was added.
bool AddManufacturer(const QString &name, const QString &code);
void DeleteManufacturer(qint64 iid);

// The lookup of a typed text (the entry page's manufacturer box, the stock
// page's hidden one and their picker): the manufacturers whose name or
// mnemonic code begins with it, in the order they were entered, in `query`.
void FindManufacturers(Query &query, const QString &typed);

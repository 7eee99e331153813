#pragma once
// Running a piece of a test as an ordinary user: root reads and writes
// everywhere whatever the modes say, so a test of a file that cannot be read
// or written runs that piece as the user "nobody" when it runs as root.
#include <QString>
#include <functional>

// Runs fn as an ordinary user (in a child process as "nobody" when the test
// runs as root, else here) and returns the text it gives.
QString AsOrdinaryUser(const std::function<QString()> &fn);
// Gives the file or folder to the user AsOrdinaryUser runs as (when the test
// runs as root). False when that cannot be done.
bool GiveToOrdinaryUser(const QString &path);

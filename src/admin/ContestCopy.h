#pragma once
// The copy of a whole contest from one store to another (zorada-db copy).
#include <functional>
#include <string>

#include "admin/ContestStore.h"
#include "db/Connection.h"

namespace admin {

// Copies every table of the contract, row for row, in one transaction on to: NULL stays NULL,
// text stays as written, and the auto-numbered 序号 keeps its values. inServerForm writes the
// statements for a server (N'…' literals, IDENTITY_INSERT around the numbered table).
void copyTables(db::Connection& from, db::Connection& to, bool inServerForm);

enum class CopyOutcome { Copied, Declined };

// Copies the contest of from into to, all or nothing. When to already holds a contest, replace
// says whether to go on; without it, confirm is asked (with to's description) and a no leaves
// everything as it was. Throws db::Error with the description; to is then as it was.
CopyOutcome copyContest(ContestStore& from, ContestStore& to, bool replace,
                        const std::function<bool(const std::string&)>& confirm);

}  // namespace admin

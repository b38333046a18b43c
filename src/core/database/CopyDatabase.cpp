/*
 * Copies the base tables and views of one database into another database on the same server.
 * Object names are read from information_schema and must pass the identifier check. Each table is
 * recreated with "create table like" and refilled by "insert select". Views are only collected in
 * that loop and are created afterwards in dependency passes, with their definitions rewritten to
 * name the target.
 */
#include "core/database/CopyDatabase.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/db/Connection.h"
#include "core/db/Identifier.h"

#include <optional>

namespace tolvek {

namespace {

struct SourceObject {
  std::string name;
  bool is_view = false;
};

// Sorting by table_type puts the "BASE TABLE" rows before the "VIEW" rows, so the copy loop
// handles the tables first.
std::vector<SourceObject> ListObjects(Connection& db, const std::string& source) {
  std::vector<SourceObject> objects;
  Result r = db.Query("select table_name, table_type from information_schema.tables "
                      "where table_schema=? order by table_type, table_name",
                      {source});
  for (Row row : r) {
    std::string name = row.Text(size_t{0});
    // A name that fails the check stops the whole copy before anything is written to the target.
    if (!IsValidIdentifier(name)) throw DbError(1103, "Incorrect table name '" + name + "'");
    objects.push_back({name, row.Text(size_t{1}) == "VIEW"});
  }
  return objects;
}

// A view definition names its tables with the source database; point it at the target.
std::string RetargetView(const std::string& create, const std::string& source,
                         const std::string& target) {
  std::string body = create;
  size_t as = FindNoCase(body, " AS ");
  size_t view = FindNoCase(body, "VIEW ");
  // Everything in front of "VIEW " is replaced by a bare "create view". Requiring "VIEW " to come
  // before " AS " leaves alone a match that occurs only inside the select.
  if (view != std::string::npos && as != std::string::npos && view < as)
    body = "create view " + body.substr(view + 5);
  return ReplaceAll(body, "`" + source + "`.", "`" + target + "`.");
}

// Views may read other views: each pass creates those whose dependencies exist, until all
// are there or a pass makes no progress (then the server's error for the first one stands).
void CopyViews(Connection& db, const std::string& source, const std::string& target,
               std::vector<std::string> views) {
  // Every target view is dropped first, so a pass never fails on a view left over from an earlier
  // copy.
  for (const std::string& name : views) db.Execute("drop view if exists ?", {Ident{target + "." + name}});
  while (!views.empty()) {
    std::vector<std::string> waiting;
    std::optional<DbError> first_error;
    for (const std::string& name : views) {
      Result r = db.Query("show create view ?", {Ident{source + "." + name}});
      try {
        db.Execute(RetargetView(r.First().Text(size_t{1}), source, target));
      } catch (const DbError& e) {
        if (!first_error) first_error = e;
        waiting.push_back(name);
      }
    }
    // No view succeeded in this pass, so another pass cannot help. first_error is always set here,
    // because every entry in waiting recorded an error.
    if (waiting.size() == views.size()) throw *first_error;
    views = std::move(waiting);
  }
}

}  // namespace

void CopyDatabase(const AppState& state, const std::string& source, const std::string& target,
                  Progress& progress) {
  CheckIdentifier(source);
  CheckIdentifier(target);
  Connection db(state.ServerParams(source));
  progress.Start("Copy Database", "Reading source...", 1);
  std::vector<SourceObject> objects = ListObjects(db, source);
  progress.Finish();
  // The objects are listed on the source connection; from here on the connection is opened on the
  // target.
  db.Reopen(target);
  progress.Start("Copy Database", "Writing target...", static_cast<int>(objects.size()));
  int step = 0;
  std::vector<std::string> views;
  for (const SourceObject& object : objects) {
    // Views count as steps too, although they are only created after the loop.
    progress.Step(object.name, ++step);
    if (object.is_view) {
      views.push_back(object.name);
      continue;
    }
    const Ident from{source + "." + object.name}, to{target + "." + object.name};
    // An existing table of the same name in the target is replaced, not merged.
    db.Execute("drop table if exists ?", {to});
    db.Execute("create table ? like ?", {to, from});
    db.Execute("insert into ? select * from ?", {to, from});
  }
  CopyViews(db, source, target, views);
  progress.Finish();
}

}  // namespace tolvek

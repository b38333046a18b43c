#pragma once
// The main window's command map: every menu, ribbon tab, group and command with its caption,
// the screen or action it starts and the rights that show it, and the rules that decide
// which of them a user sees after login, logout and Change Period.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/db/Connection.h"
#include "core/forms/LookupQuery.h"
#include "core/state/AppState.h"

namespace tolvek {

class UserService;

// A right of the catalogue `module`: module id and right id (compared without case).
struct RightPair {
  std::string module, right;
};

enum class EntryKind {
  Menu,     // a drop-down menu of the quick-access bar "Main Menu"
  Submenu,  // a submenu inside a menu
  Tab,      // a ribbon tab
  Group,    // a group of a ribbon tab
  Command,  // a menu row or a ribbon button
};

// What a command starts.
enum class CommandAction {
  Window,     // a command of the main window itself (login, dialogs, tools)
  Screen,     // opens a docked screen by its id
  NewEntry,   // opens an entry screen and starts a new record
  EditEntry,  // a lookup first, then the entry screen for the chosen record
  Report,     // a modal report dialog
};

// Which date fields of a report dialog are preset to the viewed period.
enum class ReportDates {
  None,
  PeriodRange,   // one range: period start to end
  AllRanges,     // every date range of the dialog: period start to end
  RangeAndAsOf,  // a range period start to end and an as-of date at period end
};

// Extra conditions of a few entries, on top of their rights.
enum class EntryCondition {
  None,
  FirstPeriod,  // open and viewed period are both 1
  AllChildren,  // a container shown only when every one of its children is shown
};

struct CommandEntry {
  EntryKind kind = EntryKind::Command;
  std::string name;     // control name (`Login1`, `scNewAcc`, `tabGL` ...)
  std::string caption;  // as shown ("&&" in a ribbon group caption shows one "&")
  // Commands only:
  CommandAction action = CommandAction::Window;
  int screen_id = 0;              // 0 = none
  std::vector<RightPair> any_of;  // one of them must be held; empty = no right asked
  bool not_read_only = false;     // hidden while another period than the open one is viewed
  bool needs_login = true;        // false: Login, Logout and Exit
  // Also shown to the company's first user whatever rights he holds: the commands that
  // change the company or the connection for every workstation.
  bool first_user = false;
  ReportDates dates = ReportDates::None;
  EntryCondition condition = EntryCondition::None;
  // Containers only:
  std::vector<CommandEntry> children;

  bool IsContainer() const { return kind != EntryKind::Command; }
};


class CommandMap {
 public:
  // The whole map of the main window, menus first in their order, then the ribbon tabs.
  static const CommandMap& Standard();

  const std::vector<CommandEntry>& Menus() const { return menus_; }
  const std::vector<CommandEntry>& Tabs() const { return tabs_; }
  // Any entry by its control name; nullptr when there is none.
  const CommandEntry* Find(const std::string& name) const;
  // Every command row and button, menus first, in display order.
  std::vector<const CommandEntry*> Commands() const;
  // The lookup an edit shortcut shows before its screen; nullopt while none is defined.
  static std::optional<LookupQuery> EditLookup(const std::string& command);

 private:
  CommandMap();
  std::vector<CommandEntry> menus_;
  std::vector<CommandEntry> tabs_;
};

struct EntryState {
  bool visible = false;
  bool enabled = false;
};

// The outcome of applying the command map: the state of every entry by control name.
class CommandVisibility {
 public:
  void Set(const std::string& name, EntryState state) { states_[name] = state; }
  // Unknown names are neither visible nor enabled.
  EntryState State(const std::string& name) const;
  bool Visible(const std::string& name) const { return State(name).visible; }
  bool Enabled(const std::string& name) const { return State(name).enabled; }
  const std::map<std::string, EntryState>& All() const { return states_; }

 private:
  std::map<std::string, EntryState> states_;
};

// Answers whether the logged-in user holds a right (module id, right id).
using RightCheck = std::function<bool(const std::string& module, const std::string& right)>;
// Answers whether the logged-in user is the company's first user; asked at most once.
using FirstUserCheck = std::function<bool()>;

// Applies the map for the state's user: logged in when the state has a user id, otherwise
// the logged-out case. Each distinct right is asked once per application.
CommandVisibility ApplyCommandMap(const CommandMap& map, const AppState& state,
                                  const RightCheck& has_right,
                                  const FirstUserCheck& first_user = {});
// The same with the rights of the users service (one server query per right).
CommandVisibility ApplyCommandMap(const CommandMap& map, const AppState& state, UserService& users);

// The check a command makes when it runs, whatever the window showed: the rules of the command
// and of the menus and submenus that hold it, with the rights asked afresh. Unknown names and
// containers are never permitted.
bool CommandPermitted(const CommandMap& map, const std::string& command, const AppState& state,
                      const RightCheck& has_right, const FirstUserCheck& first_user = {});
bool CommandPermitted(const CommandMap& map, const std::string& command, const AppState& state,
                      UserService& users);
inline constexpr const char* kCommandNotPermitted = "you are not allowed to use this command !";

// The check a command makes before its screen opens (opening balances of vendors and
// customers need at least one of them); throws UserError with the command's message.
void CheckCommandPrecondition(Connection& db, const std::string& command);

}  // namespace tolvek

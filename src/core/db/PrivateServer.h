#pragma once
// A private MariaDB server kept in one folder of its own: data directory, socket, pid file and
// error log all live under that folder, so it never touches a system-wide installation.
//
// Layout of the folder D:
//   D/data         data directory (created by Initialise)
//   D/mysql.sock   unix socket
//   D/mysqld.pid   pid file written by the server
//   D/error.log    server error log (also receives the output of the setup tools)
//   D/server.port  the TCP port of the last successful start, preferred again when free
//   D/server.lock  serialises Initialise, Start and Stop between processes
//
//   D/root.secret  the root password (mode 0600), kept by whoever set the server up
//   D/files        the only folder where statements may read or write files (secure-file-priv)
//   D/tls          optional server-cert.pem and server-key.pem: the server then offers TLS
//
// The folder must belong to the user who runs the server and nobody else may write into it
// (see PrivateFolder.h); a fresh one is created with mode 0700. Every operation refuses a
// folder that fails that check, and the files above are opened without following links.
//
// Accounts: 'root'@'localhost' (socket) and 'root'@'127.0.0.1' (TCP over loopback), both with
// the password given at initialisation and every privilege. The server runs with
// skip-name-resolve: no DNS lookup at login, and a TCP login from 127.0.0.1 matches the
// 'root'@'127.0.0.1' account. Root never logs in from another computer: workstations work
// with accounts of their own (WorkstationAccount.h), made with root by the set-up.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/db/PrivateFolder.h"

namespace tolvek {

struct PrivateServerOptions {
  std::filesystem::path folder;            // D; made absolute by PrivateServer
  unsigned int port = 0;                   // 0: the last port used if free, else any free port
  std::string bind_address = "127.0.0.1";  // numeric address; "0.0.0.0" opens it to the network
  std::string root_password;               // required by Initialise; Start works without it
  std::chrono::seconds start_timeout{60};
  std::chrono::seconds stop_timeout{60};
};

struct PrivateServerStatus {
  bool running = false;
  pid_t pid = 0;
  unsigned int port = 0;
  std::string bind_address;
  std::filesystem::path socket;
};

class PrivateServer {
 public:
  explicit PrivateServer(PrivateServerOptions options);

  const PrivateServerOptions& Options() const { return options_; }
  std::filesystem::path DataDir() const { return options_.folder / "data"; }
  std::filesystem::path SocketPath() const { return options_.folder / "mysql.sock"; }
  std::filesystem::path PidFile() const { return options_.folder / "mysqld.pid"; }
  std::filesystem::path ErrorLog() const { return options_.folder / "error.log"; }
  std::filesystem::path SecretFile() const { return options_.folder / "root.secret"; }
  std::filesystem::path FilesDir() const { return options_.folder / "files"; }

  // The root password kept in the folder; empty when there is none. Refuses a folder or a
  // secret file that someone else could have prepared.
  std::string ReadRootSecret() const;
  // Creates the folder when needed and keeps the password in it (mode 0600).
  void StoreRootSecret(const std::string& password);

  // True when the data directory holds the system database.
  bool IsInitialised() const;
  // Creates the data directory and gives root its password, unless already done.
  // All or nothing: a failed attempt leaves no half-made data directory. Answers whether
  // it created one.
  bool Initialise();
  // Spawns the server detached (own session) and waits until it accepts connections.
  // Throws when it is already running, is not initialised, or does not come up in time.
  PrivateServerStatus Start();
  // Starts the server unless a server of this folder is running already; answers its status.
  PrivateServerStatus StartIfNotRunning();
  // Asks the server to shut down and waits until it is gone; answers whether it was running.
  bool Stop();
  // Whether a server of this folder runs, with its pid, port, bind address and socket.
  PrivateServerStatus Status() const;

 private:
  PrivateServerStatus StartLocked();
  unsigned int ChoosePort() const;
  void InstallSystemTables(const std::filesystem::path& data_dir) const;
  void SetRootPassword(const std::filesystem::path& data_dir) const;
  void WaitUntilReady(pid_t pid, std::uintmax_t log_offset) const;
  std::string LogTailSince(std::uintmax_t offset) const;

  PrivateServerOptions options_;
};

// A TCP port on the given numeric address that nobody listens on right now.
unsigned int FindFreePort(const std::string& address = "127.0.0.1");
// Whether a server could bind the port on the given numeric address right now.
bool IsPortFree(unsigned int port, const std::string& address = "127.0.0.1");
// A new random password for the server's root accounts (URL-safe base64, 32 characters).
std::string NewServerPassword();

}  // namespace tolvek

#pragma once
// Where the tests find their database server. scripts/test starts one private server for the
// whole run and passes it in TOLVEK_TEST_HOST, _PORT, _USER, _PASSWORD and _SOCKET; a test
// program started without them (from an IDE) starts a private server of its own, once per
// process, in a temporary folder that is removed at exit.
#include <string>

namespace tolvek::test {

struct ServerEndpoint {
  std::string host;
  unsigned int port = 0;
  std::string user;
  std::string password;
  std::string socket;  // may be empty when only TCP is known
};

const ServerEndpoint& TestServerEndpoint();

}  // namespace tolvek::test

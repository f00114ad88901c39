/*
 * Runs a loopback TDS listener for tests: the constructor binds a kernel-chosen port and starts an
 * accept thread, and each accepted client gets its own session thread. A session reads whole
 * messages, answers pre-login and login with fixed replies, and turns each batch, RPC or
 * transaction request into text. That text is matched against the replies the test queued, under
 * one mutex that also guards the recorded logins and requests. The destructor stops the listener
 * first, then wakes and joins the sessions.
 */
#include "FakeTdsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "db/odbc/Utf16.h"

namespace odbc_testing {

namespace {

enum PacketType : unsigned char {
  kBatch = 0x01,
  kRpc = 0x03,
  kReply = 0x04,
  kTransaction = 0x0E,
  kLogin7 = 0x10,
  kPrelogin = 0x12
};

bool readExactly(int socket, unsigned char* buffer, size_t length) {
  while (length > 0) {
    ssize_t got = ::recv(socket, buffer, length, 0);
    // recv returns 0 when the peer closes and -1 on error, so both end the read.
    if (got <= 0) return false;
    buffer += got;
    length -= size_t(got);
  }
  return true;
}

// One message: the packets up to the one marked last, their payloads joined.
bool readMessage(int socket, unsigned char& type, std::vector<unsigned char>& payload) {
  payload.clear();
  for (;;) {
    unsigned char header[8];
    if (!readExactly(socket, header, sizeof(header))) return false;
    // The 16-bit length is big-endian and counts the 8-byte header, so 0x0010 means 8 payload
    // bytes; anything under 8 cannot be a valid packet.
    size_t length = (size_t(header[2]) << 8) | header[3];
    if (length < sizeof(header)) return false;
    std::vector<unsigned char> part(length - sizeof(header));
    if (!readExactly(socket, part.data(), part.size())) return false;
    // The type of the last packet read is the one reported for the whole message.
    type = header[0];
    payload.insert(payload.end(), part.begin(), part.end());
    if (header[1] & 0x01) return true;
  }
}

void sendMessage(int socket, const std::vector<unsigned char>& payload) {
  std::vector<unsigned char> packet{kReply, 0x01, 0, 0, 0, 0, 1, 0};
  packet.insert(packet.end(), payload.begin(), payload.end());
  // The same header layout readMessage parses: the big-endian total length including the header,
  // with 0x01 in byte 1 marking the only packet as the last one.
  packet[2] = static_cast<unsigned char>(packet.size() >> 8);
  packet[3] = static_cast<unsigned char>(packet.size() & 0xFF);
  ::send(socket, packet.data(), packet.size(), MSG_NOSIGNAL);
}

void put16(std::vector<unsigned char>& out, unsigned value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}
void put32(std::vector<unsigned char>& out, unsigned value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}
void putUtf16(std::vector<unsigned char>& out, const std::u16string& text) {
  for (char16_t c : text) put16(out, c);
}

unsigned get16(const std::vector<unsigned char>& in, size_t at) {
  // Little-endian; an offset without two bytes left yields 0 rather than reading past the end.
  return at + 1 < in.size() ? in[at] | (unsigned(in[at + 1]) << 8) : 0;
}

std::string utf16At(const std::vector<unsigned char>& in, size_t at, size_t characters, bool password) {
  std::u16string text;
  // Reading stops early when the payload runs out, so a count larger than the data gives a shorter
  // string instead of an overrun.
  for (size_t i = 0; i < characters && at + 2 * i + 1 < in.size(); ++i) {
    unsigned char bytes[2] = {in[at + 2 * i], in[at + 2 * i + 1]};
    if (password)
      for (auto& b : bytes) {
        // Each byte of the password is XORed with 0xA5 and its two 4-bit halves are swapped before
        // the character is assembled.
        b ^= 0xA5;
        b = static_cast<unsigned char>((b << 4) | (b >> 4));
      }
    text += static_cast<char16_t>(bytes[0] | (bytes[1] << 8));
  }
  return db::odbc::toUtf8(text);
}

void putDone(std::vector<unsigned char>& out, bool error) {
  out.push_back(0xFD);
  // The record is 13 bytes: the 0xFD token, a 16-bit status that is 2 only for an error, and 10
  // zero bytes.
  put16(out, error ? 0x0002 : 0x0000);
  put16(out, 0);
  put32(out, 0);
  put32(out, 0);
}

std::vector<unsigned char> preloginReply() {
  // VERSION (6 bytes) and ENCRYPTION (not supported), then the terminator.
  std::vector<unsigned char> out{0x00, 0, 11, 0, 6, 0x01, 0, 17, 0, 1, 0xFF};
  out.insert(out.end(), {15, 0, 0x07, 0xD0, 0, 0});
  out.push_back(0x02);
  return out;
}

std::vector<unsigned char> loginReply() {
  std::vector<unsigned char> out;
  const std::u16string name = u"Fake";
  out.push_back(0xAD);
  // The length covers the bytes that follow it: 1 + 4 + 1 + 2*4 + 4 = 18 for the name "Fake".
  put16(out, unsigned(1 + 4 + 1 + 2 * name.size() + 4));
  out.push_back(0x01);
  out.insert(out.end(), {0x74, 0x00, 0x00, 0x04});
  out.push_back(static_cast<unsigned char>(name.size()));
  putUtf16(out, name);
  out.insert(out.end(), {15, 0, 0, 0});
  putDone(out, false);
  return out;
}

std::vector<unsigned char> errorReply(int number, const std::string& text) {
  const std::u16string message = db::odbc::toUtf16(text), server = u"Fake";
  std::vector<unsigned char> body;
  put32(body, unsigned(number));
  body.push_back(1);   // state
  body.push_back(13);  // class
  // The message length is in UTF-16 characters, not bytes, while the server name below takes a
  // single-byte count.
  put16(body, unsigned(message.size()));
  putUtf16(body, message);
  body.push_back(static_cast<unsigned char>(server.size()));
  putUtf16(body, server);
  body.push_back(0);  // no procedure
  put32(body, 1);     // line
  std::vector<unsigned char> out{0xAA};
  // The 16-bit body length is written only after the body is built so it can be measured.
  put16(out, unsigned(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  putDone(out, true);
  return out;
}

// The SQL of a batch (after its ALL_HEADERS), or the kind of a transaction request.
std::string requestText(unsigned char type, const std::vector<unsigned char>& payload) {
  // The first four bytes are a little-endian length of the leading headers; a value larger than
  // the payload is treated as no headers.
  size_t headers =
      payload.size() >= 4 ? payload[0] | (payload[1] << 8) | (payload[2] << 16) | (size_t(payload[3]) << 24) : 0;
  if (headers > payload.size()) headers = 0;
  if (type == kTransaction) {
    // The 16-bit code right after the headers picks the text, and "begin", "commit" and "rollback"
    // are what queued replies can match.
    switch (get16(payload, headers)) {
      case 5:
        return "begin";
      case 7:
        return "commit";
      case 8:
        return "rollback";
      default:
        return "transaction";
    }
  }
  // Everything after the headers is read as characters; a payload of 30 bytes with 22 header bytes
  // gives 4 characters, and an odd trailing byte is ignored.
  if (type == kBatch) return utf16At(payload, headers, (payload.size() - headers) / 2, false);
  return "rpc";
}

}  // namespace

FakeTdsServer::FakeTdsServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads back
  // which.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(listener_, 8) != 0)
    throw std::runtime_error("no local port for the TDS listener");
  port_ = ntohs(address.sin_port);
  // Started last, so the thread only sees a listener that is already bound and listening.
  acceptor_ = std::thread([this] { acceptLoop(); });
}

FakeTdsServer::~FakeTdsServer() {
  // Joining the acceptor first means no new session can be added while the sessions are collected
  // below.
  stop();
  acceptor_.join();
  std::vector<std::thread> sessions;
  {
    std::lock_guard lock(mutex_);
    // Shutting the sockets down makes each session's blocked recv return, so the joins below can
    // finish.
    for (int client : clients_) ::shutdown(client, SHUT_RDWR);
    sessions.swap(sessions_);
  }
  // The joins happen outside the lock because sessions take mutex_ themselves to record logins and
  // requests.
  for (auto& s : sessions) s.join();
  for (int client : clients_) ::close(client);
}

void FakeTdsServer::stop() {
  // exchange makes a second call a no-op, so a test's stop() and the destructor's both close the
  // listener only once.
  if (stopping_.exchange(true)) return;
  ::shutdown(listener_, SHUT_RDWR);
  ::close(listener_);
}

void FakeTdsServer::queue(std::string matching, Reply reply) {
  std::lock_guard lock(mutex_);
  replies_.emplace_back(std::move(matching), std::move(reply));
}

std::vector<FakeTdsServer::Login> FakeTdsServer::logins() const {
  std::lock_guard lock(mutex_);
  return logins_;
}

std::vector<std::string> FakeTdsServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

FakeTdsServer::Reply FakeTdsServer::replyFor(const std::string& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
  for (auto it = replies_.begin(); it != replies_.end(); ++it) {
    // The first queued reply whose text occurs anywhere in the request wins, so an empty text
    // matches any request, including transaction requests.
    if (request.find(it->first) == std::string::npos) continue;
    Reply reply = it->second;
    // A reply answers one request only; the request is recorded above even when nothing matches
    // and the default Reply, a plain done, is returned.
    replies_.erase(it);
    return reply;
  }
  return {};
}

void FakeTdsServer::acceptLoop() {
  while (!stopping_) {
    pollfd waiting{listener_, POLLIN, 0};
    // The 50 ms timeout lets the loop see stopping_ without a connection arriving.
    if (::poll(&waiting, 1, 50) <= 0) continue;
    int client = ::accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    clients_.push_back(client);
    sessions_.emplace_back([this, client] { serve(client); });
  }
}

void FakeTdsServer::serve(int client) {
  unsigned char type = 0;
  std::vector<unsigned char> payload;
  while (readMessage(client, type, payload)) {
    if (type == kPrelogin) {
      sendMessage(client, preloginReply());
    } else if (type == kLogin7) {
      Login login;
      login.user = utf16At(payload, get16(payload, 40), get16(payload, 42), false);
      login.password = utf16At(payload, get16(payload, 44), get16(payload, 46), true);
      {
        std::lock_guard lock(mutex_);
        logins_.push_back(login);
      }
      sendMessage(client, loginReply());
    } else if (type == kBatch || type == kRpc || type == kTransaction) {
      Reply reply = replyFor(requestText(type, payload));
      if (reply.delayMilliseconds) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMilliseconds));
      // Leaving the loop shuts the socket down without an answer, so the client sees a closed
      // connection.
      if (reply.drop) break;
      std::vector<unsigned char> answer;
      if (reply.errorNumber) {
        answer = errorReply(reply.errorNumber, reply.errorText);
      } else {
        putDone(answer, false);
      }
      sendMessage(client, answer);
    } else {
      // An attention or anything else: acknowledged as done.
      std::vector<unsigned char> answer;
      putDone(answer, false);
      sendMessage(client, answer);
    }
  }
  ::shutdown(client, SHUT_RDWR);
}

}  // namespace odbc_testing

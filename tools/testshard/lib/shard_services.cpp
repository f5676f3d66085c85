/*
 * Turns command-line options into a ServicesOptions and runs the shard with its usage and
 * messenger services from one polling loop. RunShardWithServices sets everything up first: files,
 * ports, greeting and callbacks. The loop then steps the server, the services, the typed words and
 * the show in turn, so a step that blocks holds up all the others. It ends when a signal sets the
 * shared stop flag; a port that cannot be opened ends the run earlier with exit code 1.
 */
#include "tools/testshard/lib/shard_services.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "tools/testshard/lib/messenger_mailbox.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/server_file_folder.h"
#include "tools/testshard/lib/show_input.h"

namespace testshard {
namespace {

// The handler does nothing but set this flag, since little else is allowed inside a signal
// handler; the main loop reads it once a pass.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// The '=' must follow the name directly, so "--usage" does not match "--usage-mode=ok". On a
// match, value points into the argument itself and is valid only as long as that is.
bool Value(const char* argument, const char* name, const char*& value) {
  std::size_t n = std::strlen(name);
  if (std::strncmp(argument, name, n) != 0 || argument[n] != '=') return false;
  value = argument + n + 1;
  return true;
}

}  // namespace

bool ParseServicesOption(const char* a, ServicesOptions& o) {
  const char* v = nullptr;
  if (Value(a, "--usage", v)) {
    o.usagePort = std::atoi(v);
  } else if (Value(a, "--messenger", v)) {
    o.messengerPort = std::atoi(v);
  } else if (Value(a, "--usage-mode", v)) {
    if (!std::strcmp(v, "ok")) o.usageMode = UsageService::Mode::Ok;
    else if (!std::strcmp(v, "fail")) o.usageMode = UsageService::Mode::Fail;
    else if (!std::strcmp(v, "hang")) o.usageMode = UsageService::Mode::Hang;
    else return false;
  } else if (Value(a, "--messenger-delivery", v)) {
    if (!std::strcmp(v, "whole")) o.delivery = MessengerService::Delivery::Whole;
    else if (!std::strcmp(v, "split")) o.delivery = MessengerService::Delivery::Split;
    else if (!std::strcmp(v, "joined")) o.delivery = MessengerService::Delivery::Joined;
    else if (!std::strcmp(v, "unterminated")) o.delivery = MessengerService::Delivery::Unterminated;
    else return false;
  } else if (!std::strcmp(a, "--edit-server")) {
    o.editServer = true;
  } else if (Value(a, "--files", v) && *v) {
    // An empty folder name never gets here and ends as an unknown option; an empty filesFolder
    // means that no folder is used.
    o.filesFolder = v;
  } else if (!std::strcmp(a, "--no-igr-session")) {
    o.confirmIgrSession = false;
  } else {
    std::fprintf(stderr, "testshard: unknown option '%s'\n", a);
    return false;
  }
  return true;
}

void StoreStarterFiles(ServerFileStore& store) {
  store.Put(3, std::string("; This character's options, kept by the test shard.\r\nAlwaysRun=off\r\n"));
  store.Put(11, std::string());
}

int RunShardWithServices(const ShardOptions& shardOptions, const ServicesOptions& o) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Server server(shardOptions.settings);
  PeripheryScript periphery;
  periphery.confirmIgrSession = o.confirmIgrSession;
  // The starter files are stored only when no folder is given or loading from it fails.
  if (o.filesFolder.empty() || !LoadKeptFiles(o.filesFolder, periphery.files)) StoreStarterFiles(periphery.files);
  server.SetPeriphery(&periphery);
  server.SetEditServer(o.editServer);
  if (!server.Listen(shardOptions.port)) {
    std::fprintf(stderr, "testshard: cannot listen on 127.0.0.1:%u\n", shardOptions.port);
    return 1;
  }
  std::printf("testshard: listening on 127.0.0.1:%u%s\n", server.Port(), o.editServer ? " (edit server)" : "");
  if (shardOptions.settings.account.empty())
    std::printf("testshard: no account is set (give --settings=FILE); every login is refused\n");
  UsageService usage;
  usage.SetMode(o.usageMode);
  // A negative port leaves the service off, though the usage object still exists and is stepped in
  // the loop.
  if (o.usagePort >= 0) {
    if (!usage.Listen(static_cast<uint16_t>(o.usagePort))) {
      std::fprintf(stderr, "testshard: cannot listen on 127.0.0.1:%d for the usage service\n", o.usagePort);
      return 1;
    }
    // The service is asked for its port, because an option of 0 does not say which one was opened.
    std::printf("testshard: usage service on 127.0.0.1:%u\n", usage.Port());
  }
  MessengerService messenger;
  messenger.SetDelivery(o.delivery);
  MessengerMailbox mailbox;
  // The address and list messages are built once, here, before the messenger listens.
  messenger.SetGreeting(
      {MessengerNotice(u"Welcome to the test shard's messenger."), mailbox.AddressMessage(), mailbox.ListMessage()});
  messenger.SetAnswer([&mailbox](const std::u16string& line) { return mailbox.Answer(line); });
  // Both callbacks hold local objects by reference, which works because the loop that steps the
  // server and the messenger runs in this same scope. A word the mailbox does not take returns
  // false and sends nothing.
  server.SetExtraWords([&](const std::string& word) {
    std::vector<std::u16string> out;
    if (!mailbox.Word(word, out)) return false;
    messenger.Send(out);
    return true;
  });
  if (o.messengerPort >= 0) {
    if (!messenger.Listen(static_cast<uint16_t>(o.messengerPort))) {
      std::fprintf(stderr, "testshard: cannot listen on 127.0.0.1:%d for the messenger service\n", o.messengerPort);
      return 1;
    }
    std::printf("testshard: messenger service on 127.0.0.1:%u\n", messenger.Port());
  }
  // Output to a pipe is usually buffered in blocks, so without this a program waiting for the port
  // lines might not see them.
  std::fflush(stdout);
  std::size_t filesSeen = 0;
  server.Show().PlayAll(shardOptions.show);
  ShowInput input;
  const auto start = std::chrono::steady_clock::now();
  while (!g_stop) {
    server.Step();
    usage.Step();
    messenger.Step();
    PlayTypedWords(server, input);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The steady clock ignores changes of the system time; the 32-bit count wraps after about 49.7
    // days.
    server.Show().Step(static_cast<uint32_t>(ms.count()));
    // Saving and printing happen only when the count has moved, not on every pass.
    if (periphery.files.ReceivedCount() != filesSeen) {
      filesSeen = periphery.files.ReceivedCount();
      if (!o.filesFolder.empty()) SaveKeptFiles(o.filesFolder, periphery.files);
      std::printf("testshard: stored client files: %zu received\n", filesSeen);
      std::fflush(stdout);
    }
    // Keeps the loop from taking up a whole core while nothing happens.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

}  // namespace testshard

// Shows the checkerboard toplevel in the compositor of $WAYLAND_DISPLAY and prints every event
// it gets as a line (see CheckerClient and ClientSeat), and "frame done" once its first frame
// callback came, until the compositor closes it or standard input ends.
// usage: wl-checker [width height [title [app id]]]
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "CheckerClient.h"

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::stoi(argv[1]) : 320;
  const int height = argc > 2 ? std::stoi(argv[2]) : 240;
  const std::string title = argc > 3 ? argv[3] : "wl-checker";
  const std::string app_id = argc > 4 ? argv[4] : "org.imaview.WlChecker";
  try {
    wltest::CheckerClient client;
    const auto print = [](const std::string& Line) {
      std::printf("%s\n", Line.c_str());
      std::fflush(stdout);
    };
    // What came while connecting (outputs' scales, the keymap), then the rest as it comes.
    for (const std::string& line : client.Events()) print(line);
    client.OnEvent = print;
    client.Show(width, height, title, app_id);
    // The first frame callback: the compositor has shown the buffer.
    if (client.DispatchUntil([&] { return client.FramesDone() > 0; }, std::chrono::seconds(10))) {
      print("frame done");
    }
    bool input_open = true;
    while (!client.Closed() && input_open) {
      client.DispatchUntil([&] { return client.Closed(); }, std::chrono::milliseconds(100));
      pollfd input = {STDIN_FILENO, POLLIN, 0};
      char byte = 0;
      if (::poll(&input, 1, 0) > 0 && ::read(STDIN_FILENO, &byte, 1) <= 0) input_open = false;
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "wl-checker: %s\n", error.what());
    return 1;
  }
}

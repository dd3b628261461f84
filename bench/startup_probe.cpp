// Starts a program on the current X display and prints how many milliseconds pass until its
// first window is mapped and its event loop has answered a _NET_WM_PING sent after that: the
// program is on screen and idle. Then ends the program.
//
// usage: startup_probe PROGRAM [ARGUMENT...]
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Waits for the server's answer, one round trip per call. The 0 passed as only_if_exists makes the
// server create a name it does not know yet, so XCB_ATOM_NONE comes back just when the request
// itself fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Maps of top-level windows, and the ping's answer, which the client sends to the root.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // Selected before the fork, so that even a very quick program cannot map its window unnoticed.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    xcb_flush(connection);

    // Taken ahead of the fork, so the time includes creating the process and loading the program.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    // execv searches no PATH, so PROGRAM has to be a path. _exit leaves without flushing stdio
    // buffers copied from the parent.
    if (child == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }

    xcb_window_t window = XCB_NONE;
    // Negative means not measured yet; it stays so when xcb_wait_for_event returns null because
    // the connection broke.
    double milliseconds = -1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        // The top bit marks events that a client sent. The ping's answer is one: it arrives as
        // 161, and 161 & 0x7F gives 33, XCB_CLIENT_MESSAGE.
        const auto type = event->response_type & 0x7F;
        if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // Override-redirect windows, such as menus and tooltips, bypass the window manager and
            // do not count as the program's first window.
            if (map->override_redirect == 0) {
                window = map->window;
                xcb_client_message_event_t message{};
                message.response_type = XCB_CLIENT_MESSAGE;
                message.format = 32;
                message.window = window;
                message.type = protocols;
                message.data.data32[0] = ping;
                message.data.data32[1] = XCB_CURRENT_TIME;
                message.data.data32[2] = window;
                // With an empty event mask the message goes to the client that created the window.
                xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&message));
                xcb_flush(connection);
            }
        } else if (type == XCB_CLIENT_MESSAGE && window != XCB_NONE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // The answer repeats the ping's data with its window field changed to the root, so the
            // pinged window is recognised by data32[2].
            if (message->type == protocols && message->data.data32[0] == ping &&
                message->data.data32[2] == window) {
                const std::chrono::duration<double, std::milli> elapsed =
                    std::chrono::steady_clock::now() - start;
                milliseconds = elapsed.count();
            }
        }
        // xcb hands over ownership of the event, so it is freed before the loop can break.
        std::free(event);
        if (milliseconds >= 0) {
            break;
        }
    }
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (milliseconds < 0) {
        std::fprintf(stderr, "startup_probe: the X connection ended first\n");
        return 1;
    }
    std::printf("%.2f\n", milliseconds);
    return 0;
}

/*
 * Thin synchronous wrappers around xcb on Qt's own X connection. Each call fetches the connection
 * through Connection(), returns a neutral value when there is none, and for queries waits for the
 * reply. Replies that xcb allocates are held by Reply, which releases them with std::free.
 * Properties are read through Property, and Windows and Atoms share Values. Atom names are
 * interned once and cached for the process. Requests that change state (focus, client messages,
 * configure) are flushed at once so that they take effect without waiting for Qt's next flush.
 */
#include "X11Window.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace platform::x11 {
namespace {

// xcb allocates replies and errors with malloc, so they are released with free rather than delete.
struct Free {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T> using Reply = std::unique_ptr<T, Free>;

Reply<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !property)
        return nullptr;
    // A window that is gone gives an error, taken here rather than left to Qt's report.
    xcb_generic_error_t* error = nullptr;
    // delete is 0, so the property is kept. The length is 1024 32-bit units, so at most 4096 bytes
    // of value are read.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), &error));
    // When there is no error, error stays null and free(nullptr) does nothing.
    std::free(error);
    return reply;
}

} // namespace

xcb_connection_t* Connection() {
    // qGuiApp is null before the application exists, and nativeInterface gives null on platforms
    // other than X11.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root() {
    xcb_connection_t* connection = Connection();
    if (!connection)
        return 0;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

xcb_window_t IdOf(QWindow* window) {
    // handle() is checked first because winId() would create the platform window rather than
    // report that it has none.
    return window && window->handle() ? xcb_window_t(window->winId()) : 0;
}

xcb_atom_t Atom(const char* name) {
    // The cache is keyed by name. Failures (XCB_ATOM_NONE) are not stored, so a name whose lookup
    // failed is asked for again on the next call.
    static std::map<std::string, xcb_atom_t> atoms;
    if (const auto it = atoms.find(name); it != atoms.end())
        return it->second;
    xcb_connection_t* connection = Connection();
    if (!connection)
        return XCB_ATOM_NONE;
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    atoms.emplace(name, reply->atom);
    return reply->atom;
}

std::optional<uint32_t> Cardinal(xcb_window_t window, xcb_atom_t property) {
    const auto reply = Property(window, property, XCB_ATOM_CARDINAL);
    // Reading the first value needs format 32 and at least 4 bytes, since the value length is
    // counted in bytes.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

namespace {
std::vector<uint32_t> Values(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const auto reply = Property(window, property, type);
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The byte length divided by 4 gives the count: a 12-byte value becomes three entries.
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}
} // namespace

std::vector<xcb_window_t> Windows(xcb_window_t window, xcb_atom_t property) {
    return Values(window, property, XCB_ATOM_WINDOW);
}

std::vector<xcb_atom_t> Atoms(xcb_window_t window, xcb_atom_t property) {
    return Values(window, property, XCB_ATOM_ATOM);
}

xcb_window_t WindowManagerWindow() {
    // A window manager that ended without cleaning up leaves the root's property behind:
    // it counts only while the window the property names is there and names itself.
    const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    // For example, the root names window W, and W's own property must name W again; if W is gone
    // or names another window, the result is 0.
    const auto named = Windows(Root(), check);
    if (named.empty())
        return 0;
    const auto back = Windows(named.front(), check);
    return !back.empty() && back.front() == named.front() ? named.front() : 0;
}

bool WindowManagerRuns() {
    return WindowManagerWindow() != 0;
}

QRect Geometry(xcb_window_t window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return {};
    // xcb_get_geometry gives a position relative to the parent, which can be a frame. Translating
    // the window's (0, 0) into root coordinates gives its place on the screen instead.
    const Reply<xcb_get_geometry_reply_t> size(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!size)
        return {};
    const Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, size->root, 0, 0), nullptr));
    if (!place)
        return {};
    return {place->dst_x, place->dst_y, size->width, size->height};
}

namespace {
// The child of the root that holds the window: the window manager's frame, where it has one.
xcb_window_t TopLevel(xcb_connection_t* connection, xcb_window_t window) {
    // The walk climbs parent by parent until the parent is the root. A failed query, such as for a
    // window that is gone, ends it with 0.
    while (window) {
        const Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
        if (!tree)
            return 0;
        if (tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return 0;
}
} // namespace

bool Above(xcb_window_t window, xcb_window_t other) {
    xcb_connection_t* connection = Connection();
    // When nothing can be checked, the answer is true.
    if (!connection || !window || !other)
        return true;
    const xcb_window_t top = TopLevel(connection, window), otherTop = TopLevel(connection, other);
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, Root()), nullptr));
    if (!tree || !top || !otherTop)
        return true;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // query_tree lists the children bottom to top, so scanning from the end finds the higher of
    // the two first.
    for (int i = count - 1; i >= 0; --i) {
        if (children[i] == top)
            return true;
        if (children[i] == otherTop)
            return false;
    }
    // When neither top-level window is among the root's children, the answer is also true.
    return true;
}

bool Viewable(xcb_window_t window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return false;
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    // VIEWABLE holds only when the window and every one of its ancestors are mapped; UNVIEWABLE
    // and UNMAPPED give false.
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool HasKeyboard(xcb_window_t window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return true;
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    // A failed focus query also counts as having the keyboard.
    return !focus || focus->focus == window;
}

void GiveKeyboard(xcb_window_t window) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return;
    // If the window later becomes unviewable, the focus reverts to its parent.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

void Ask(xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window || !type)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    event.data.data32[3] = d3;
    // The event is sent to the root with the substructure masks, where a window manager listens;
    // the window field names the window the request is about.
    xcb_send_event(connection, 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

void Place(xcb_window_t window, const QRect& geometry) {
    xcb_connection_t* connection = Connection();
    if (!connection || !window)
        return;
    // The values must follow the mask bits in ascending order: x, y, width, height.
    const uint32_t values[] = {uint32_t(geometry.x()), uint32_t(geometry.y()),
                               uint32_t(geometry.width()), uint32_t(geometry.height())};
    xcb_configure_window(connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
}

} // namespace platform::x11

/* A Weston module for the end-to-end tests: F12 asks the toplevel window that
 * has the keyboard focus to close (xdg_toplevel.close), as a desktop's window list or
 * close shortcut does. Weston's own shells offer no such request. */
#include <linux/input.h>
#include <stddef.h>

#include <libweston/libweston.h>
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif

static void close_focused(struct weston_keyboard* keyboard, const struct timespec* time, uint32_t key,
                          void* data) {
    (void)time;
    (void)key;
    (void)data;
    if (keyboard->focus == NULL)
        return;
    struct weston_desktop_surface* toplevel = weston_surface_get_desktop_surface(keyboard->focus);
    if (toplevel != NULL)
        weston_desktop_surface_close(toplevel);
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    return weston_compositor_add_key_binding(compositor, KEY_F12, 0, close_focused, NULL)
               ? 0
               : -1;
}

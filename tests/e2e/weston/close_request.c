/* SPDX-License-Identifier: GPL-3.0-or-later */
/* A Weston module for the end-to-end tests: SIGUSR1 to Weston asks every toplevel
 * window to close (xdg_toplevel.close), as a desktop's window list or close shortcut
 * does. Weston's own shells offer no such request; a signal needs no seat, which
 * Weston's headless backend does not have. */
#include <signal.h>
#include <stdlib.h>

#include <libweston/libweston.h>
#if __has_include(<libweston/desktop.h>)
#include <libweston/desktop.h>
#else
#include <libweston-desktop/libweston-desktop.h>
#endif

/* Every surface made since the module was loaded, until it is destroyed. */
struct tracked {
    struct weston_surface* surface;
    struct wl_listener destroyed;
    struct wl_list link;
};

static struct wl_list surfaces;
static struct wl_listener created;

static void forget(struct wl_listener* listener, void* data) {
    (void)data;
    struct tracked* t = wl_container_of(listener, t, destroyed);
    wl_list_remove(&t->link);
    wl_list_remove(&t->destroyed.link);
    free(t);
}

static void track(struct wl_listener* listener, void* data) {
    (void)listener;
    struct tracked* t = calloc(1, sizeof *t);
    if (t == NULL)
        return;
    t->surface = data;
    t->destroyed.notify = forget;
    wl_signal_add(&t->surface->destroy_signal, &t->destroyed);
    wl_list_insert(&surfaces, &t->link);
}

static int close_all(int signal_number, void* data) {
    (void)signal_number;
    (void)data;
    struct tracked* t;
    wl_list_for_each(t, &surfaces, link) {
        struct weston_desktop_surface* toplevel = weston_surface_get_desktop_surface(t->surface);
        if (toplevel != NULL)
            weston_desktop_surface_close(toplevel);
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    wl_list_init(&surfaces);
    created.notify = track;
    wl_signal_add(&compositor->create_surface_signal, &created);
    struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
    return wl_event_loop_add_signal(loop, SIGUSR1, close_all, NULL) ? 0 : -1;
}

/* SPDX-License-Identifier: GPL-3.0-or-later */
/* A seat for the end-to-end tests in a compositor with no input devices (sway's
 * headless backend): a virtual keyboard and a virtual pointer, made when this client
 * starts and kept until it ends, so that the seat has both before the program under
 * test connects. A key pressed through a keyboard that appears only then (as wtype's
 * does) may reach the client before it has bound the keyboard, and is lost.
 *
 * Commands, one a line on standard input; each is answered "ok" once the compositor
 * has handled it (a round trip), or "error: ..." for a command it does not know:
 *   move X Y WIDTH HEIGHT   the pointer to X, Y of a layout WIDTH x HEIGHT (logical px)
 *   press | release | click the left button
 *   key NAME                a press and release of the key of the keysym NAME (Up, F12)
 *   type TEXT               each character of TEXT, typed on its unshifted key
 * "ready" is printed once both devices exist. */
#define _GNU_SOURCE
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-client-protocol.h"
#include "virtual-pointer-client-protocol.h"

struct seat {
    struct wl_seat* seat;
    struct zwlr_virtual_pointer_manager_v1* pointers;
    struct zwp_virtual_keyboard_manager_v1* keyboards;
    struct zwlr_virtual_pointer_v1* pointer;
    struct zwp_virtual_keyboard_v1* keyboard;
    struct xkb_keymap* keymap;
};

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
    (void)version;
    struct seat* s = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && s->seat == NULL)
        s->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        s->pointers = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        s->keyboards = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* The keymap goes to the compositor as a file: a sealed memory file of its text. */
static int send_keymap(struct seat* s) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_rule_names names = {.layout = "us"};
    if (context == NULL || (s->keymap = xkb_keymap_new_from_names(context, &names, 0)) == NULL)
        return -1;
    char* text = xkb_keymap_get_as_string(s->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    size_t size = strlen(text) + 1;
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size)
        return -1;
    free(text);
    zwp_virtual_keyboard_v1_keymap(s->keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
    close(fd);
    return 0;
}

/* The evdev code of the key that gives `keysym` without modifiers, or -1. */
static int key_code(struct seat* s, xkb_keysym_t keysym) {
    for (xkb_keycode_t key = xkb_keymap_min_keycode(s->keymap); key <= xkb_keymap_max_keycode(s->keymap);
         ++key) {
        const xkb_keysym_t* syms;
        int count = xkb_keymap_key_get_syms_by_level(s->keymap, key, 0, 0, &syms);
        for (int i = 0; i < count; ++i)
            if (syms[i] == keysym)
                return (int)key - 8; /* xkb keycodes are evdev codes + 8 */
    }
    return -1;
}

static void tap(struct seat* s, int code) {
    zwp_virtual_keyboard_v1_key(s->keyboard, now_ms(), (uint32_t)code, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(s->keyboard, now_ms(), (uint32_t)code, WL_KEYBOARD_KEY_STATE_RELEASED);
}

static void button(struct seat* s, enum wl_pointer_button_state state) {
    zwlr_virtual_pointer_v1_button(s->pointer, now_ms(), BTN_LEFT, state);
    zwlr_virtual_pointer_v1_frame(s->pointer);
}

/* Carries out one command line; returns an error text or NULL. */
static const char* run(struct seat* s, char* line) {
    char* argument = strchr(line, ' ');
    if (argument != NULL)
        *argument++ = '\0';
    if (strcmp(line, "move") == 0) {
        unsigned x, y, width, height;
        if (argument == NULL || sscanf(argument, "%u %u %u %u", &x, &y, &width, &height) != 4 || x >= width ||
            y >= height)
            return "move X Y WIDTH HEIGHT, with X < WIDTH and Y < HEIGHT";
        zwlr_virtual_pointer_v1_motion_absolute(s->pointer, now_ms(), x, y, width, height);
        zwlr_virtual_pointer_v1_frame(s->pointer);
    } else if (strcmp(line, "press") == 0) {
        button(s, WL_POINTER_BUTTON_STATE_PRESSED);
    } else if (strcmp(line, "release") == 0) {
        button(s, WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (strcmp(line, "click") == 0) {
        button(s, WL_POINTER_BUTTON_STATE_PRESSED);
        button(s, WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (strcmp(line, "key") == 0) {
        xkb_keysym_t keysym = argument ? xkb_keysym_from_name(argument, XKB_KEYSYM_NO_FLAGS) : XKB_KEY_NoSymbol;
        int code = keysym == XKB_KEY_NoSymbol ? -1 : key_code(s, keysym);
        if (code < 0)
            return "no such key";
        tap(s, code);
    } else if (strcmp(line, "type") == 0) {
        for (const char* c = argument ? argument : ""; *c != '\0'; ++c) {
            int code = key_code(s, xkb_utf32_to_keysym((unsigned char)*c));
            if (code < 0)
                return "a character without an unshifted key";
            tap(s, code);
        }
    } else {
        return "unknown command";
    }
    return NULL;
}

int main(void) {
    setvbuf(stdout, NULL, _IOLBF, 0);
    struct wl_display* display = wl_display_connect(NULL);
    if (display == NULL) {
        fprintf(stderr, "virtual_seat: no Wayland display\n");
        return 1;
    }
    struct seat s = {0};
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &s);
    if (wl_display_roundtrip(display) < 0 || s.seat == NULL || s.pointers == NULL || s.keyboards == NULL) {
        fprintf(stderr, "virtual_seat: the compositor offers no seat, virtual pointer or virtual keyboard\n");
        return 1;
    }
    s.pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(s.pointers, s.seat);
    s.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(s.keyboards, s.seat);
    if (send_keymap(&s) < 0) {
        fprintf(stderr, "virtual_seat: no keymap\n");
        return 1;
    }
    if (wl_display_roundtrip(display) < 0)
        return 1;
    puts("ready");

    char* line = NULL;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, stdin)) > 0) {
        if (line[length - 1] == '\n')
            line[length - 1] = '\0';
        const char* error = run(&s, line);
        if (wl_display_roundtrip(display) < 0)
            return 1;
        if (error != NULL)
            printf("error: %s\n", error);
        else
            puts("ok");
    }
    free(line);
    wl_display_disconnect(display);
    return 0;
}

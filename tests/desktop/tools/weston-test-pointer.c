/* A mouse for Weston's headless backend, which has no input device of its own: loaded as a
 * module (weston --modules=.../weston-test-pointer.so), it adds a seat with a pointer that a test
 * moves and clicks through a named pipe, given in RECKONER_TEST_POINTER. One command a line:
 *
 *   click ID X Y   a left click at X, Y of the window of the application ID (the id the
 *                  program gave the compositor), counted from the window's left and top edges;
 *                  a negative X counts from its right edge
 *
 * The click goes through the compositor's input handling as a device's would: the window under
 * the pointer gets the focus, the motion and the button.
 */
#include <errno.h>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

/* The seat and input entry points of the backends: exported by libweston, declared only in its
 * own tree. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *compositor, const char *name);
int weston_seat_init_pointer(struct weston_seat *seat);
void notify_motion_absolute(struct weston_seat *seat, const struct timespec *time, double x, double y);
void notify_button(struct weston_seat *seat, const struct timespec *time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat *seat);

struct test_pointer {
	struct weston_compositor *compositor;
	struct weston_seat seat;
	int fd;
	char line[256];
	size_t length;
};

static struct weston_view *window_of(struct weston_compositor *compositor, const char *id)
{
	struct weston_view *view;

	wl_list_for_each(view, &compositor->view_list, link) {
		struct weston_desktop_surface *surface = weston_surface_get_desktop_surface(view->surface);
		const char *app_id = surface ? weston_desktop_surface_get_app_id(surface) : NULL;
		if (app_id && strcmp(app_id, id) == 0 && weston_view_is_mapped(view))
			return view;
	}
	return NULL;
}

static void click(struct test_pointer *pointer, const char *id, int x, int y)
{
	struct weston_view *view = window_of(pointer->compositor, id);
	struct timespec now;
	double at_x, at_y;

	if (!view) {
		weston_log("test pointer: no window of %s to click\n", id);
		return;
	}
	at_x = view->geometry.x + (x < 0 ? view->surface->width + x : x);
	at_y = view->geometry.y + y;
	weston_compositor_get_time(&now);
	notify_motion_absolute(&pointer->seat, &now, at_x, at_y);
	notify_pointer_frame(&pointer->seat);
	notify_button(&pointer->seat, &now, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
	notify_pointer_frame(&pointer->seat);
	notify_button(&pointer->seat, &now, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
	notify_pointer_frame(&pointer->seat);
	weston_log("test pointer: clicked at %.0f,%.0f\n", at_x, at_y);
}

static void run_command(struct test_pointer *pointer, const char *command)
{
	char id[128];
	int x, y;

	if (sscanf(command, "click %127s %d %d", id, &x, &y) == 3)
		click(pointer, id, x, y);
	else
		weston_log("test pointer: unknown command '%s'\n", command);
}

static int on_readable(int fd, uint32_t mask, void *data)
{
	struct test_pointer *pointer = data;
	char bytes[256];
	ssize_t count = read(fd, bytes, sizeof bytes);

	(void)mask;
	for (ssize_t i = 0; i < count; ++i) {
		if (bytes[i] == '\n') {
			pointer->line[pointer->length] = '\0';
			run_command(pointer, pointer->line);
			pointer->length = 0;
		} else if (pointer->length + 1 < sizeof pointer->line) {
			pointer->line[pointer->length++] = bytes[i];
		}
	}
	return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
	const char *path = getenv("RECKONER_TEST_POINTER");
	struct test_pointer *pointer;

	(void)argc;
	(void)argv;
	if (!path) {
		weston_log("test pointer: RECKONER_TEST_POINTER names no pipe\n");
		return -1;
	}
	pointer = calloc(1, sizeof *pointer);
	if (!pointer)
		return -1;
	pointer->compositor = compositor;
	/* Opened for writing too, so that the pipe stays open between the test's writers. */
	pointer->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
	if (pointer->fd < 0) {
		weston_log("test pointer: cannot open %s: %s\n", path, strerror(errno));
		free(pointer);
		return -1;
	}
	weston_seat_init(&pointer->seat, compositor, "test");
	weston_seat_init_pointer(&pointer->seat);
	wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), pointer->fd, WL_EVENT_READABLE,
	                     on_readable, pointer);
	return 0;
}

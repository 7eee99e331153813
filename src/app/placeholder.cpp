// Defines one global integer, zero at program start, and nothing more.
int fd_app_placeholder;

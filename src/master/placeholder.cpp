// Defines one global int, zero at start like any static object, and nothing else.
int fd_master_placeholder;

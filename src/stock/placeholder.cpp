// A global int with static storage, so it starts at zero.
int fd_stock_placeholder;

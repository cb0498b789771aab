int placeholder_double;

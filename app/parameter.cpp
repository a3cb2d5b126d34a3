// parameter

// plotframe

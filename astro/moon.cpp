// moon

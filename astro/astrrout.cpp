// astrrout

// mathe

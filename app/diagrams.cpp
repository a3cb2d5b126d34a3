// diagrams

// eingabe
